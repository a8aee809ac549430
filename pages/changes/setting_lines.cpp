// Walks the board's own questions and puts their values into words.
#include "pages/changes/setting_lines.h"

#include "base/calendar.h"
#include "base/containers.h"
#include "base/format.h"
#include "engine/forms/conditions.h"
#include "engine/forms/question.h"
#include "engine/strings/hii_strings.h"
#include "engine/variables/cache.h"
#include "pages/forms/main_forms.h"
#include "pages/forms/question_values.h"
#include "text/screen/color_escapes.h"

namespace orvo {
namespace {

// The processor maker's options, which a board may add as a formset of their own.
constexpr EFI_GUID kProcessorFormSetGuid = "B04535E3-3004-4946-9EB7-149428983053"_guid;
constexpr uint16_t kProcessorFormId = 0x7000;

// Forms that show information or run tools, and hold no settings.
constexpr uint16_t kNeverListedForms[] = {0x2762, 0x2715, 0x2761, 0x2736, 0x2729,
                                          0x2726, 0x2727, 0x2728, 0x2812, 0x2822};
constexpr uint16_t kFormsOnlyInSummary[] = {0x272A, 0x272B, 0x28FE};

constexpr char16_t kByteOrderMark = 0xFEFF;

enum class Purpose { Summary, Listing };

bool IsListed(const SetupPage& page, Purpose purpose) {
  if (!IsLive(page) || page.formId == 0 || Contains(kNeverListedForms, page.formId)) return false;
  const EFI_GUID& formSet = FormSetOf(page).guid;
  if (purpose == Purpose::Listing) {
    return formSet == kMainFormSetGuid && !page.dynamic && !Contains(kFormsOnlyInSummary, page.formId);
  }
  return (formSet == kMainFormSetGuid || formSet == kProcessorFormSetGuid) &&
         (!page.dynamic || page.formId == kProcessorFormId);
}

bool IsListed(const SetupControl& control) {
  using enum SetupControlType;
  constexpr SetupControlType kSettings[] = {OneOf, Checkbox, Numeric, String};
  if (!Contains(kSettings, control.type) || GetSpecialConditionValue(control) != kNotSpecial) return false;
  const ControlConditionState state = EvaluateControlCondition(control);
  return state == ControlConditionState::Normal || state == ControlConditionState::GrayedOut;
}

std::vector<const SetupControl*> ListedQuestions(Purpose purpose) {
  std::vector<const SetupControl*> questions;
  for (const auto& page : CurrentSetupData().pages) {
    if (!IsListed(*page, purpose)) continue;
    for (const SetupControl* control : page->controls) {
      if (IsListed(*control)) questions.push_back(control);
    }
  }
  return questions;
}

String OptionText(const SetupControl& control, uint64_t value) {
  const QuestionOptions question = GetQuestionOptions(control);
  if (question.options.empty()) return {};
  const auto* option = FindIf(question.options, [value](const QuestionOption& each) { return each.value == value; });
  return GetHiiString(question.hiiHandle, (option ? *option : question.options.front()).token);
}

String ValueText(const SetupControl& control, ByteSpan value) {
  if (control.type == SetupControlType::String) return StripColorEscapes(LoadString(value));
  if (control.type != SetupControlType::Numeric) return StripColorEscapes(OptionText(control, LoadUnsigned(value)));
  return Format(GetQuestionDisplay(control.opcode) == EFI_IFR_DISPLAY_UINT_HEX ? u"%x" : u"%d", LoadUnsigned(value));
}

Bytes CurrentValue(const SetupControl& control) { return ReadQuestionBytes(control, GetQuestionWidth(control.opcode)); }

Bytes ValueAtFirstEntry(const SetupControl& control) {
  Bytes value(GetQuestionWidth(control.opcode));
  gVariables.changeSummary.Read(control.variable, GetQuestionVarOffset(control), value);
  return value;
}

String Prompt(const SetupControl& control) { return String(Trim(GetPromptText(control))); }

}  // namespace

std::vector<String> BuildChangeSummary() {
  std::vector<String> lines;
  if (gVariables.changeSummary.IsEmpty()) return lines;
  for (const SetupControl* question : ListedQuestions(Purpose::Summary)) {
    const Bytes before = ValueAtFirstEntry(*question);
    const Bytes now = CurrentValue(*question);
    if (before == now) continue;

    const String oldText = ValueText(*question, before);
    const String newText = ValueText(*question, now);
    String line = Format(u"%s [%s]->[%s]", Prompt(*question), oldText, newText);
    if (oldText != newText && !Contains(lines, line)) lines.push_back(std::move(line));
  }
  return lines;
}

String BuildSettingsListing() {
  String lines;
  for (const SetupControl* question : ListedQuestions(Purpose::Listing)) {
    lines += Format(u"%s [%s]\r\n", Prompt(*question), ValueText(*question, CurrentValue(*question)));
  }
  return lines.empty() ? lines : kByteOrderMark + MakeTimeStamp() + u"\r\n" + lines;
}

String MakeTimeStamp() {
  const EFI_TIME now = ReadRealTimeClock().value_or(EFI_TIME{});
  return Format(u"[%02d/%02d/%02d %02d:%02d:%02d]", now.Year, now.Month, now.Day, now.Hour, now.Minute, now.Second);
}

}  // namespace orvo
