#include "pages/password/password_dialog.h"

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

constexpr Property kLabel[] = {Size(256, 30), Font(15), TextColor(palette::kTextSecondary)};
constexpr Property kBox[] = {Size(280, 30), Style(style::kEditBox)};

constexpr PropertySheetRow kSheet[] = {
    {Item::Root, {Style(page_style::kDialogRoot)}},
    {Item::Scrim, {Style(page_style::kScrim)}},
    {Item::Band, {Style(page_style::kBand)}},
    {Item::Title, {At(200, 244), Style(page_style::kTitle), Font(25), Height(40)}},
    {Item::CurrentLabel, {At(200, 350), Style(kLabel)}},
    {Item::Current, {At(456, 350), Style(kBox)}},
    {Item::NewLabel, {At(200, 390), Style(kLabel)}},
    {Item::New, {At(456, 390), Style(kBox)}},
    {Item::ConfirmLabel, {At(200, 430), Style(kLabel)}},
    {Item::Confirm, {At(456, 430), Style(kBox)}},
    {Item::Ok, {At(500, 526), Style(page_style::kButton), Size(100, 36)}},
    {Item::Cancel, {At(636, 526), Style(page_style::kButton), Size(100, 36)}},
};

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
  if (!needsCurrent) RemoveRowsById(root, {Item::CurrentLabel, Item::Current});
  ShowPage(PageId::Password, needsCurrent ? Item::Current : Item::New);
}

void ClearPasswordOfDialog() { ShowResult(PasswordChange(gDialog.question).Commit({})); }

void ResetPasswordDialogState() {
  gDialog.change.reset();
  gDialog.question = {};
}

}  // namespace orvo
