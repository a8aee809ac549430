// The box is built anew for each message. A modal one may interrupt another, which is then put back.
#include "pages/dialogs/message_box.h"

#include "base/debug.h"
#include "engine/strings/hii_strings.h"
#include "pages/model/navigation.h"
#include "pages/style/page_styles.h"
#include "pages/visit/exit_actions.h"

namespace orvo {
namespace {

enum class Item { Root = 1, Scrim, Band, Title, Body, Ok, Cancel };

struct Message {
  String title;
  String text;
  MessageBoxType buttons = MessageBoxType::OkCancel;
  MessageResult result = MessageResult::Notice;
  uint8_t answer = kSecondButton;
};

Message gMessage;

void OnOk() {
  if (gMessage.result != MessageResult::Modal) return MessageBoxOk(gMessage.result);
  gMessage.answer = kFirstButton;
  DismissDialog();
}

void OnCancel() {
  if (gMessage.result != MessageResult::Modal) return MessageBoxCancel(gMessage.result);
  DismissDialog();
}

constexpr PageRow kRows[] = {
    {Item::Root, {}, WidgetType::SlidingPage, {.kind = ItemKind::Dialog}},
    {Item::Scrim, Item::Root, WidgetType::ImageView},
    {Item::Band, Item::Root, WidgetType::ImageView},
    {Item::Title, Item::Root, WidgetType::TextLabel},
    {Item::Body, Item::Root, WidgetType::TextLabel},
    {Item::Ok, Item::Root, WidgetType::PushButton, {.token = Str::Ok, .handler = OnOk}},
    {Item::Cancel, Item::Root, WidgetType::PushButton, {.token = Str::Cancel, .handler = OnCancel}},
};

constexpr PropertySheetRow kSheet[] = {
    {Item::Root, {Style(page_style::kDialogRoot)}},
    {Item::Scrim, {Style(page_style::kScrim)}},
    {Item::Band, {Style(page_style::kBand)}},
    {Item::Title, {At(225, 239), Style(page_style::kTitle)}},
    {Item::Body, {At(225, 279), Style(page_style::kBody)}},
    {Item::Ok, {At(520, 534), Style(page_style::kButton)}},
    {Item::Cancel, {At(660, 534), Style(page_style::kButton)}},
};

constexpr Property kLoneButton = At(480, 534);

void BuildMessageBox(Message message) {
  gMessage = std::move(message);
  LayoutNode& root = BuildPage(PageId::MessageBox, kRows, kSheet);
  GetLayoutNode(root, Item::Title).item.record.text = gMessage.title;
  GetLayoutNode(root, Item::Body).item.record.text = gMessage.text;

  LayoutNode& ok = GetLayoutNode(root, Item::Ok);
  if (gMessage.buttons == MessageBoxType::Ok) {
    AppendProperties(ok.properties, {kLoneButton});
    RemoveRowsById(root, {Item::Cancel});
  } else if (gMessage.buttons == MessageBoxType::YesNo) {
    ok.item.record.token = Str::Yes;
    GetLayoutNode(root, Item::Cancel).item.record.token = Str::No;
  }
}

}  // namespace

void AskQuestion(Str title, Str text, MessageResult result) {
  // A question that is answered later cannot take the place of one that is being waited for.
  if (IsModalDialogOpen() && gMessage.result == MessageResult::Modal) return;
  BuildMessageBox({.title = GetHiiString(title), .text = GetHiiString(text), .result = result});
  ShowPage(PageId::MessageBox);
}

// The debug channel keeps what the user was told, for whoever reads the board's log afterwards.
uint8_t ShowMessageBox(String title, String text, MessageBoxType type) {
  DebugPrint("setup: message box: %s: %s\n", title, text);
  Message interrupted = gMessage;
  BuildMessageBox({std::move(title), std::move(text), type, MessageResult::Modal});
  RunModalDialog(PageId::MessageBox);
  const uint8_t answer = gMessage.answer;
  BuildMessageBox(std::move(interrupted));
  ReturnToMainPage();
  return answer;
}

uint8_t ShowMessageBox(Str title, String text, MessageBoxType type) {
  return ShowMessageBox(GetHiiString(title), std::move(text), type);
}

uint8_t ShowMessageBox(Str title, Str text, MessageBoxType type) {
  return ShowMessageBox(title, GetHiiString(text), type);
}

EFI_STATUS EFIAPI GraphicalMessageBox(const char16_t* title, const char16_t* body, MessageBoxType type,
                                      uint8_t* choice) {
  const uint8_t answer = ShowMessageBox(String(ViewOf(title)), String(ViewOf(body)), type);
  if (choice) *choice = answer;
  return EFI_SUCCESS;
}

void ResetMessageBoxState() { gMessage = {}; }

}  // namespace orvo
