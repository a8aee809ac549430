#include "pages/password/password_dialog.h"

#include <span>

#include "base/state_reset.h"
#include "gui/view/screen_metrics.h"
#include "pages/dialogs/message_box.h"
#include "pages/forms/question_events.h"
#include "pages/model/navigation.h"
#include "pages/password/password_change.h"
#include "pages/style/page_styles.h"

namespace orvo {
namespace {

enum class Item {
  Root = 1,
  Scrim,
  Band,
  Title,
  CurrentLabel,
  Current,
  NewLabel,
  New,
  ConfirmLabel,
  Confirm,
  Ok,
  Cancel
};

struct Dialog {
  SetupControl question;                 // A copy: its row may be rebuilt while a message box is open.
  std::optional<PasswordChange> change;  // Only while the fields are on the screen.
} gDialog;

void ShowResult(PasswordResult result) {
  switch (result) {
    case PasswordResult::Committed: ReturnToMainPage(); return RefreshAfterChange();
    case PasswordResult::ClearWanted:
      return AskQuestion(Str::Warning, Str::ClearOldPassword, MessageResult::ClearPassword);
    case PasswordResult::Invalid: return AskQuestion(Str::Error, Str::InvalidPassword, MessageResult::RetryPassword);
    case PasswordResult::WrongCurrent:
      return AskQuestion(Str::Error, Str::InvalidCurrentPassword, MessageResult::RetryPassword);
    case PasswordResult::DriveRefused:
      return AskQuestion(Str::Error, Str::DrivePasswordRefused, MessageResult::RetryPassword);
    case PasswordResult::Inconsistent: return ReturnToMainPage();
  }
}

void OnPasswordOk() {
  if (!gDialog.change) return;
  const PasswordResult result = gDialog.change->CheckAndCommit();
  gDialog.change.reset();
  ShowResult(result);
}

void OnPasswordCancel() {
  gDialog.change.reset();
  DismissDialog();
}

void OnDialogEvent(ItemDescriptor&, const ItemEvent& event) {
  if (event.action == ItemAction::Dismissed) OnPasswordCancel();
}

void TypePasswordChar(ItemDescriptor& field, const ItemEvent& event) {
  if (!gDialog.change) return;
  PasswordChange& change = *gDialog.change;
  const ItemId id = field.node.itemId;
  SecretText& text = id == Item::Current ? change.current : id == Item::New ? change.chosen : change.confirmation;
  if (event.action == ItemAction::Character) text.Append(static_cast<char16_t>(event.value));
  if (event.action == ItemAction::Backspace) text.RemoveLast();
}

constexpr RowItem kField{.kind = ItemKind::PasswordField, .handler = TypePasswordChar};

// A tool page has no hot keys and hears of Escape, so the dialog is never left with a password in it. The fields and
// the buttons are siblings, so that Tab and Enter lead from each field to the next and on to Ok.
constexpr PageRow kRows[] = {
    {Item::Root, {}, WidgetType::SlidingPage, {.kind = ItemKind::ToolPage, .handler = OnDialogEvent}},
    {Item::Scrim, Item::Root, WidgetType::ImageView},
    {Item::Band, Item::Root, WidgetType::ImageView},
    {Item::Title, Item::Root, WidgetType::TextLabel, {.token = Str::EnterPassword}},
    {Item::CurrentLabel, Item::Root, WidgetType::TextLabel, {.token = Str::EnterCurrentPassword}},
    {Item::Current, Item::Root, WidgetType::EditBox, kField},
    {Item::NewLabel, Item::Root, WidgetType::TextLabel, {.token = Str::CreateNewPassword}},
    {Item::New, Item::Root, WidgetType::EditBox, kField},
    {Item::ConfirmLabel, Item::Root, WidgetType::TextLabel, {.token = Str::ConfirmNewPassword}},
    {Item::Confirm, Item::Root, WidgetType::EditBox, kField},
    {Item::Ok, Item::Root, WidgetType::PushButton, {.token = Str::Ok, .handler = OnPasswordOk}},
    {Item::Cancel, Item::Root, WidgetType::PushButton, {.token = Str::Cancel, .handler = OnPasswordCancel}},
};

// In layout units, from the top of the band. The band holds the fields that the question needs and no empty rows, in
// the middle of the screen.
constexpr int kLabelLeft = 200;
constexpr int kFieldLeft = 456;
constexpr int kTitleTop = 15;
constexpr int kFirstFieldTop = 80;
constexpr int kFieldPitch = 40;
constexpr int kFieldHeight = 30;
constexpr int kFieldsToButtons = 36;
constexpr int kButtonHeight = 36;
constexpr int kPaddingBelow = 20;
constexpr int kOkLeft = 500;
constexpr int kCancelLeft = 636;

constexpr Property kLabel[] = {Size(kFieldLeft - kLabelLeft, kFieldHeight), Font(15),
                               TextColor(palette::kTextSecondary)};
constexpr Property kBox[] = {Size(280, kFieldHeight), Style(style::kEditBox)};

constexpr PropertySheetRow kSheet[] = {
    {Item::Root, {Style(page_style::kDialogRoot)}},
    {Item::Scrim, {Style(page_style::kScrim)}},
    {Item::Band, {Style(page_style::kBand)}},
    {Item::Title, {Style(page_style::kTitle), Font(25), Height(40)}},
    {Item::CurrentLabel, {Style(kLabel)}},
    {Item::Current, {Style(kBox)}},
    {Item::NewLabel, {Style(kLabel)}},
    {Item::New, {Style(kBox)}},
    {Item::ConfirmLabel, {Style(kLabel)}},
    {Item::Confirm, {Style(kBox)}},
    {Item::Ok, {Style(page_style::kButton), Size(100, kButtonHeight)}},
    {Item::Cancel, {Style(page_style::kButton), Size(100, kButtonHeight)}},
};

void ArrangePasswordDialog(LayoutNode& root, bool needsCurrent) {
  struct Field {
    Item label;
    Item box;
  };
  constexpr Field kFields[] = {
      {Item::CurrentLabel, Item::Current}, {Item::NewLabel, Item::New}, {Item::ConfirmLabel, Item::Confirm}};
  const std::span<const Field> shown = std::span(kFields).subspan(needsCurrent ? 0 : 1);
  const int count = static_cast<int>(shown.size());
  const int buttonsTop = kFirstFieldTop + (count - 1) * kFieldPitch + kFieldHeight + kFieldsToButtons;
  const int bandHeight = buttonsTop + kButtonHeight + kPaddingBelow;
  const int top = (kLayoutHeight - bandHeight) / 2;

  AppendProperties(GetLayoutNode(root, Item::Band).properties, {At(0, top), Height(bandHeight)});
  AppendProperties(GetLayoutNode(root, Item::Title).properties, {At(kLabelLeft, top + kTitleTop)});
  for (int index = 0; index < count; ++index) {
    const int y = top + kFirstFieldTop + index * kFieldPitch;
    AppendProperties(GetLayoutNode(root, shown[index].label).properties, {At(kLabelLeft, y)});
    AppendProperties(GetLayoutNode(root, shown[index].box).properties, {At(kFieldLeft, y)});
  }
  AppendProperties(GetLayoutNode(root, Item::Ok).properties, {At(kOkLeft, top + buttonsTop)});
  AppendProperties(GetLayoutNode(root, Item::Cancel).properties, {At(kCancelLeft, top + buttonsTop)});
  if (!needsCurrent) RemoveRowsById(root, {Item::CurrentLabel, Item::Current});
}

}  // namespace

void ShowPasswordDialog(const SetupControl& question) {
  gDialog.question = question;
  RetryPasswordDialog();
}

void RetryPasswordDialog() {
  const PasswordChange& change = gDialog.change.emplace(gDialog.question);
  LayoutNode& root = BuildPage(PageId::Password, kRows, kSheet);
  for (const Item field : {Item::Current, Item::New, Item::Confirm}) {
    GetLayoutNode(root, field).item.record.maximum = static_cast<uint16_t>(change.chosen.MaximumLength());
  }
  const bool needsCurrent = change.NeedsCurrentPassword();
  ArrangePasswordDialog(root, needsCurrent);
  ShowPage(PageId::Password, needsCurrent ? Item::Current : Item::New);
}

void ClearPasswordOfDialog() { ShowResult(PasswordChange(gDialog.question).Commit({})); }

void ResetPasswordDialogState() {
  gDialog.change.reset();
  gDialog.question = {};
}

const StateReset kStateReset{StateLayer::Pages, StateLife::Visit, ResetPasswordDialogState,
                             [] { return !gDialog.change && AreDefault(gDialog.question); }};

}  // namespace orvo
