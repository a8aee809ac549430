// The box is built anew for each message. A modal one may interrupt another, which is then put back. Its band is as
// high as its texts and buttons need, in the middle of the screen; a text too long for the screen is cut at a line.
#include "pages/dialogs/message_box.h"

#include "base/debug.h"
#include "base/state_reset.h"
#include "engine/strings/hii_strings.h"
#include "gui/control/text_fitting.h"
#include "gui/timing/timer_service.h"
#include "gui/view/screen_metrics.h"
#include "pages/dialogs/dialog_frame.h"
#include "pages/model/navigation.h"
#include "pages/style/page_styles.h"
#include "pages/visit/exit_actions.h"

namespace orvo {
namespace {

using Frame = dialog_frame::Item;
enum class Item : uint32_t { Body = dialog_frame::kFirstOwnItem, Ok, Cancel };

struct Message {
  String title;
  String text;
  MessageBoxType buttons = MessageBoxType::OkCancel;
  MessageResult result = MessageResult::Notice;
  uint8_t answer = kSecondButton;
  bool operator==(const Message&) const = default;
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

constexpr PageRow kOwnRows[] = {
    {Item::Body, Frame::Root, WidgetType::TextLabel},
    {Item::Ok, Frame::Root, WidgetType::PushButton, {.token = Str::Ok, .handler = OnOk}},
    {Item::Cancel, Frame::Root, WidgetType::PushButton, {.token = Str::Cancel, .handler = OnCancel}},
};
constexpr auto kRows = dialog_frame::Framed(dialog_frame::kRows, kOwnRows);

constexpr PropertySheetRow kOwnSheet[] = {
    {Frame::Title, {Style(page_style::kTitle), Style(page_style::kParagraph)}},
    {Item::Body, {Style(page_style::kBody)}},
    {Item::Ok, {Style(page_style::kButton)}},
    {Item::Cancel, {Style(page_style::kButton)}},
};
constexpr auto kSheet = dialog_frame::Framed(dialog_frame::kSheet, kOwnSheet);

// In layout units. The texts and the buttons stand in the middle of the screen.
constexpr int kTextLeft = (kLayoutWidth - page_style::kTextWidth) / 2;
constexpr int kPaddingAbove = 24;
constexpr int kTitleToBody = 12;
constexpr int kTextToButtons = 28;
constexpr int kPaddingBelow = 24;
constexpr int kButtonGap = 10;
// Left free above and below the band, so that the dimmed page still shows around the tallest box.
constexpr int kScreenMargin = 24;
constexpr int kTallestBand = kLayoutHeight - 2 * kScreenMargin;
constexpr int kFixedHeight = kPaddingAbove + kTextToButtons + page_style::kButtonHeight + kPaddingBelow;
// A title of three lines at most leaves the text the rest; a label leaves this much between two lines.
constexpr int kTitleLineGap = 4;
constexpr int kTallestTitle = 3 * (page_style::kTitleFontSize + kTitleLineGap);

int ButtonsLeft(int count) {
  const int width = count * page_style::kButtonWidth + (count - 1) * kButtonGap;
  return (kLayoutWidth - width) / 2;
}

int TextHeight(StringView text, int fontSize) {
  return text.empty() ? 0 : LayoutTextHeight(text, fontSize, page_style::kTextWidth);
}

// Places the texts one under the other and the buttons under them, and makes the band as high as that.
void ArrangeMessageBox(LayoutNode& root, int buttonCount) {
  LayoutNode& title = GetLayoutNode(root, Frame::Title);
  LayoutNode& body = GetLayoutNode(root, Item::Body);
  title.item.record.text =
      FitIntoHeight(gMessage.title, page_style::kTitleFontSize, page_style::kTextWidth, kTallestTitle);
  const int titleHeight = TextHeight(title.item.record.text, page_style::kTitleFontSize);
  const int gap = titleHeight > 0 && !gMessage.text.empty() ? kTitleToBody : 0;
  const int bodyRoom = kTallestBand - kFixedHeight - titleHeight - gap;
  String text = FitIntoHeight(gMessage.text, page_style::kBodyFontSize, page_style::kTextWidth, bodyRoom);
  const int bodyHeight = TextHeight(text, page_style::kBodyFontSize);
  body.item.record.text = std::move(text);

  const int bandHeight = kFixedHeight + titleHeight + gap + bodyHeight;
  const int bandTop = (kLayoutHeight - bandHeight) / 2;
  const int titleTop = bandTop + kPaddingAbove;
  const int bodyTop = titleTop + titleHeight + gap;
  const int buttonsTop = bodyTop + bodyHeight + kTextToButtons;
  AppendProperties(GetLayoutNode(root, Frame::Band).properties, {At(0, bandTop), Height(bandHeight)});
  AppendProperties(title.properties, {At(kTextLeft, titleTop)});
  AppendProperties(body.properties, {At(kTextLeft, bodyTop)});
  const int buttonsLeft = ButtonsLeft(buttonCount);
  AppendProperties(GetLayoutNode(root, Item::Ok).properties, {At(buttonsLeft, buttonsTop)});
  if (buttonCount == 1) return RemoveRowsById(root, {Item::Cancel});
  AppendProperties(GetLayoutNode(root, Item::Cancel).properties,
                   {At(buttonsLeft + page_style::kButtonWidth + kButtonGap, buttonsTop)});
}

void BuildMessageBox(Message message) {
  gMessage = std::move(message);
  LayoutNode& root = BuildPage(PageId::MessageBox, kRows, kSheet);

  if (gMessage.buttons == MessageBoxType::YesNo) {
    GetLayoutNode(root, Item::Ok).item.record.token = Str::Yes;
    GetLayoutNode(root, Item::Cancel).item.record.token = Str::No;
  }
  ArrangeMessageBox(root, gMessage.buttons == MessageBoxType::Ok ? 1 : 2);
}

}  // namespace

// The debug channel keeps what the user was told, for whoever reads the board's log afterwards.
void AskQuestion(Str title, Str text, MessageResult result) {
  // A question that is answered later cannot take the place of one that is being waited for.
  if (IsModalDialogOpen() && gMessage.result == MessageResult::Modal) return;
  BuildMessageBox({.title = GetHiiString(title), .text = GetHiiString(text), .result = result});
  DebugPrint("setup: question: %s: %s\n", gMessage.title, gMessage.text);
  ShowPage(PageId::MessageBox);
}

uint8_t ShowMessageBox(String title, String text, MessageBoxType type, uint8_t timeoutSeconds) {
  DebugPrint("setup: message box: %s: %s\n", title, text);
  Message interrupted = gMessage;
  BuildMessageBox({std::move(title), std::move(text), type, MessageResult::Modal});
  ObjectTimer timeout;
  if (timeoutSeconds != 0) {
    // The time counts from the call, also while a slow screen is still drawing the box.
    timeout.Start(timeoutSeconds * CTimerService::kTicksPerSecond, [timeoutSeconds] {
      DebugPrint("setup: message box: closed after %d s\n", timeoutSeconds);
      DismissModalDialog(PageId::MessageBox);
    });
  }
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

const StateReset kStateReset{StateLayer::Pages, StateLife::Visit, ResetMessageBoxState,
                             [] { return AreDefault(gMessage); }};

}  // namespace orvo
