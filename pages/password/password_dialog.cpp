#include "pages/password/password_dialog.h"

#include "pages/dialogs/message_box.h"
#include "pages/forms/question_events.h"
#include "pages/model/navigation.h"
#include "pages/password/password_change.h"
#include "pages/style/page_styles.h"

namespace orvo {
namespace {

enum class Item { Root = 1, Scrim, Band, Title, Fields, CurrentRow, Row, Label, Current, New, Confirm, Ok, Cancel };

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

// A tool page has no hot keys and hears of Escape, so the dialog is never left with a password in it.
constexpr PageRow kRows[] = {
    {Item::Root, {}, WidgetType::SlidingPage, {.kind = ItemKind::ToolPage, .handler = OnDialogEvent}},
    {Item::Scrim, Item::Root, WidgetType::ImageView},
    {Item::Band, Item::Root, WidgetType::ImageView},
    {Item::Title, Item::Root, WidgetType::TextLabel, {.token = Str::EnterPassword}},
    {Item::Fields, Item::Root, WidgetType::VerticalList},
    {Item::CurrentRow, Item::Fields, WidgetType::FreeLayout},
    {Item::Label, Item::CurrentRow, WidgetType::TextLabel, {.token = Str::EnterCurrentPassword}},
    {Item::Current, Item::CurrentRow, WidgetType::EditBox, kField},
    {Item::Row, Item::Fields, WidgetType::FreeLayout},
    {Item::Label, Item::Row, WidgetType::TextLabel, {.token = Str::CreateNewPassword}},
    {Item::New, Item::Row, WidgetType::EditBox, kField},
    {Item::Row, Item::Fields, WidgetType::FreeLayout},
    {Item::Label, Item::Row, WidgetType::TextLabel, {.token = Str::ConfirmNewPassword}},
    {Item::Confirm, Item::Row, WidgetType::EditBox, kField},
    {Item::Ok, Item::Root, WidgetType::PushButton, {.token = Str::Ok, .handler = OnPasswordOk}},
    {Item::Cancel, Item::Root, WidgetType::PushButton, {.token = Str::Cancel, .handler = OnPasswordCancel}},
};

constexpr Property kRow[] = {Size(540, 40), LayoutMargins(0, 5)};
constexpr Property kBox[] = {Size(280, 30), Style(style::kEditBox)};

constexpr PropertySheetRow kSheet[] = {
    {Item::Root, {Style(page_style::kDialogRoot)}},
    {Item::Scrim, {Style(page_style::kScrim)}},
    {Item::Band, {Style(page_style::kBand)}},
    {Item::Title, {At(200, 244), Style(page_style::kTitle), Font(25), Height(40)}},
    {Item::Fields, {At(200, 350), Size(560, 150)}},
    {Item::CurrentRow, {Style(kRow)}},
    {Item::Row, {Style(kRow)}},
    {Item::Label, {Size(256, 30), Font(15), TextColor(palette::kTextSecondary)}},
    {Item::Current, {Style(kBox)}},
    {Item::New, {Style(kBox)}},
    {Item::Confirm, {Style(kBox)}},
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
  if (!needsCurrent) RemoveRowsById(root, {Item::CurrentRow});
  ShowPage(PageId::Password, needsCurrent ? Item::Current : Item::New);
}

void ClearPasswordOfDialog() { ShowResult(PasswordChange(gDialog.question).Commit({})); }

}  // namespace orvo
