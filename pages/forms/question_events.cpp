// Takes the user's edits into the cache, by way of the question's driver when that wants to be asked.
#include "pages/forms/question_events.h"

#include "engine/boot/order_editing.h"
#include "engine/engine.h"
#include "engine/forms/callbacks.h"
#include "engine/forms/conditions.h"
#include "engine/forms/date_time.h"
#include "engine/forms/ifr.h"
#include "engine/forms/missing_protocols.h"
#include "engine/forms/page_commit.h"
#include "engine/forms/question.h"
#include "engine/forms/question_index.h"
#include "engine/setup_data/setup_data.h"
#include "engine/strings/hii_strings.h"
#include "engine/variables/cache.h"
#include "pages/advanced/form_pages.h"
#include "pages/dialogs/message_box.h"
#include "pages/forms/question_rows.h"
#include "pages/forms/special_controls.h"
#include "pages/model/binding.h"
#include "pages/password/password_dialog.h"
#include "pages/visit/foreign_screen.h"
#include "pages/visit/language.h"

namespace orvo {
namespace {

// A value that the question's own checks find inconsistent is shown with the driver's text and taken back before the
// driver hears of it, as UEFI 2.10 has a form browser do.
template <typename Restore>
bool IsConsistent(const SetupControl& control, Restore restore) {
  if (!CheckQuestionInconsistency(control)) return true;
  restore();
  SnapshotQuestionValue(nullptr);
  return false;
}

// A value that a WARNING_IF of the question holds for stands, and the user is told of it: until Ok, or for the
// warning's own time (UEFI 2.10, EFI_IFR_WARNING_IF).
void WarnOfValue(const SetupControl& control) {
  if (const std::optional<QuestionWarning> warning = FindQuestionWarning(control)) {
    ShowMessageBox(GetHiiString(Str::Warning), warning->text, MessageBoxType::Ok, warning->timeoutSeconds);
  }
}

// Drivers like to answer with a pop-up of their own on the text console, which stays on the screen afterwards. One that
// refuses for want of the HII pop-up protocol is named in a box, as a nested SendForm is.
EFI_STATUS AskDriver(const SetupControl& control) {
  EFI_STATUS status = EFI_SUCCESS;
  bool missedPopup = false;
  {
    const MissingProtocolWatch popup(kHiiPopupProtocolGuid);
    status = InvokeQuestionCallback(control, control.questionId, EngineAction::Change);
    missedPopup = EFI_ERROR(status) && popup.Missed();
  }
  RepaintScreen();
  if (missedPopup) ShowMessageBox(Str::PopupUnsupportedTitle, Str::PopupUnsupported);
  return status;
}

// The widget is fed again in any case: it then shows the value that was kept, whichever that is.
void CommitValue(ItemDescriptor& item, ByteSpan value) {
  const SetupControl& control = *item.control;
  const size_t offset = GetQuestionVarOffset(control);
  Bytes stored(GetQuestionWidth(control.opcode));
  CopyBytes(stored, value);
  const Bytes old = ReadQuestionBytes(control, stored.size());

  SnapshotQuestionValue(&control);
  const bool accepted = !EFI_ERROR(SetVariableValue(control.variable, offset, stored)) &&
                        IsConsistent(control, [&] { SetVariableValue(control.variable, offset, old); }) &&
                        IsChangeAccepted(control);
  if (accepted && control.resetRequired) gEngine.resetRequired = true;
  item.node.Raise(Dirty::Value);
  if (accepted) WarnOfValue(control);
}

// The picker hands over a whole EFI_TIME, of which the question owns three fields; the clock's others go on.
EFI_TIME WithFieldsOf(const SetupControl& control, EFI_TIME time, const EFI_TIME& edited) {
  if (control.type == SetupControlType::Date) {
    time.Year = edited.Year;
    time.Month = edited.Month;
    time.Day = edited.Day;
  } else {
    time.Hour = edited.Hour;
    time.Minute = edited.Minute;
    time.Second = edited.Second;
  }
  return time;
}

// A date or time in the clock or the alarm changes there at once; one in a store is a question like the others, which
// its driver hears of.
void CommitDateTime(ItemDescriptor& item, ByteSpan value) {
  const SetupControl& control = *item.control;
  const std::optional<EFI_TIME> edited = LoadAt<EFI_TIME>(value);
  EFI_TIME old{};
  if (!edited || EFI_ERROR(ReadDateTimeQuestion(control, old))) return;

  const bool stored = GetDateTimeStorage(control) == DateTimeStorage::Variable;
  SnapshotQuestionValue(stored ? &control : nullptr);
  const bool written = !EFI_ERROR(WriteDateTimeQuestion(control, WithFieldsOf(control, old, *edited)));
  const bool consistent = written && IsConsistent(control, [&] { WriteDateTimeQuestion(control, old); });
  if (consistent && (!stored || IsChangeAccepted(control))) WarnOfValue(control);
  item.node.Raise(Dirty::Value);
}

// The first option of a "delete" question stands for none.
void DeleteChosenOption(const SetupControl& control, size_t position, uint64_t number) {
  if (position == 0) return;
  const auto deleteOption = control.variable == VariableIndex::DeleteBootOption ? DeleteBootOption : DeleteDriverOption;
  deleteOption(static_cast<uint16_t>(number));
  RefreshCurrentForm(true);
}

void ChooseOption(ItemDescriptor& item, size_t position) {
  if (position >= item.optionVector.size()) return;
  const SetupControl& control = *item.control;
  const uint64_t value = item.optionVector[position];
  CommitValue(item, AsBytes(value));

  if (control.variable == VariableIndex::Language) AdoptCachedLanguage();
  if (IsOneOf(control.variable, VariableIndex::DeleteBootOption, VariableIndex::DeleteDriverOption)) {
    DeleteChosenOption(control, position, value);
  }
}

// A reset button puts the questions of its form to the values of its default store, as the text browser's does
// (UEFI 2.10, EFI_IFR_RESET_BUTTON).
void ResetToDefaults(const SetupControl& control) {
  ApplyDefaultStore(control, ifr::Read<EFI_IFR_RESET_BUTTON>(control.opcode).DefaultId);
  RefreshCurrentForm();
  if (const SetupPage* page = GetPageRecord(control.pageNumber)) CheckPageInconsistency(*page);
}

void RunAction(const SetupControl& control) {
  RouteActionQuestionConfig(control);
  if (!control.interactive) return;
  SnapshotQuestionValue(nullptr);
  AskDriver(control);
}

// A REF2 or later may name the question of its form that takes the focus; 0 names the top of the form (UEFI 2.10,
// EFI_IFR_REF2). One that is not on the form, or cannot take the focus, leaves it at the top.
void FocusTargetQuestion(const SetupControl& link) {
  if (link.targetQuestionId == 0) return;
  const SetupControl* target = FindQuestion(link.destinationPage, link.targetQuestionId);
  if (target && target->pageNumber == link.destinationPage) FocusControlRow(*target);
}

void FollowLink(SetupControl& control) {
  const bool handled = RunSpecialControl(control);
  if (control.destinationPage == kNoPage) return;

  if (control.interactive) {
    const LayoutNode* form = CurrentForm();
    SnapshotQuestionValue(nullptr);
    const EFI_STATUS status = AskDriver(control);
    // The driver may also have had the form closed.
    if ((EFI_ERROR(status) && status != EFI_UNSUPPORTED) || CurrentForm() != form) return;
  } else if (handled) {
    return;
  }
  if (LeavesInconsistentForm(control.destinationPage)) return;
  ShowFormPage(control.destinationPage);
  FocusTargetQuestion(control);
}

}  // namespace

// A driver that does not know the question, or the action, has not refused.
bool IsChangeAccepted(const SetupControl& control) {
  const EFI_STATUS status = control.interactive ? AskDriver(control) : EFI_SUCCESS;
  return !EFI_ERROR(status) || status == EFI_NOT_FOUND || status == EFI_UNSUPPORTED;
}

void ActivateQuestion(ItemDescriptor& item, EventValue value) {
  if (!item.control) return;
  SetupControl& control = *item.control;
  switch (control.type) {
    case SetupControlType::Ref: FollowLink(control); break;
    case SetupControlType::Action: RunAction(control); break;
    case SetupControlType::ResetButton: ResetToDefaults(control); break;
    case SetupControlType::Password: return ShowPasswordDialog(control);
    case SetupControlType::OneOf: ChooseOption(item, value.As<uint32_t>()); break;
    case SetupControlType::Date:
    case SetupControlType::Time:
      if (value) CommitDateTime(item, value.GetBytes());
      break;
    default:
      if (value) CommitValue(item, value.GetBytes());
  }
  RefreshAfterChange();
}

void RefreshAfterChange() {
  LayoutNode* form = CurrentForm();
  if (!form) return;
  RefreshFormRows(FindFormBody(*form));
  RefreshLayoutTree(*form);
  KeepFocusUsable();
}

}  // namespace orvo
