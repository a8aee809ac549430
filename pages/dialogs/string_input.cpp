// Enter in the box, or Ok, commits the text and ends the dialog.
#include "pages/dialogs/string_input.h"

#include "base/state_reset.h"
#include "engine/strings/hii_strings.h"
#include "gui/control/text_fitting.h"
#include "gui/view/screen_metrics.h"
#include "pages/model/navigation.h"
#include "pages/style/page_styles.h"

namespace orvo {
namespace {

enum class Item { Root = 1, Scrim, Band, Title, Prompt, Box, Ok, Cancel };

std::optional<String> gEnteredText;

void OnCommitted(ItemDescriptor& box) {
  gEnteredText = box.record.text;
  DismissDialog();
}

void StringInputBoxOk() { FindPageItem(PageId::StringInput, Item::Box)->widget->OnKey(SetupAction::Enter); }

constexpr PageRow kRows[] = {
    {Item::Root, {}, WidgetType::SlidingPage, {.kind = ItemKind::Dialog}},
    {Item::Scrim, Item::Root, WidgetType::ImageView},
    {Item::Band, Item::Root, WidgetType::ImageView},
    {Item::Title, Item::Root, WidgetType::TextLabel},
    {Item::Prompt, Item::Root, WidgetType::TextLabel},
    {Item::Box, Item::Root, WidgetType::EditBox, {.kind = ItemKind::TextField, .handler = OnCommitted}},
    {Item::Ok, Item::Root, WidgetType::PushButton, {.token = Str::Ok, .handler = StringInputBoxOk}},
    {Item::Cancel, Item::Root, WidgetType::PushButton, {.token = Str::Cancel, .handler = DismissDialog}},
};

constexpr PropertySheetRow kSheet[] = {
    {Item::Root, {Style(page_style::kDialogRoot)}},
    {Item::Scrim, {Style(page_style::kScrim)}},
    {Item::Band, {Style(page_style::kBand)}},
    {Item::Title, {Style(page_style::kTitle), Style(page_style::kParagraph)}},
    {Item::Prompt, {Style(page_style::kBody)}},
    {Item::Box, {Style(style::kEditBox), Font(16)}},
    {Item::Ok, {Style(page_style::kButton)}},
    {Item::Cancel, {Style(page_style::kButton)}},
};

// In layout units: the texts, the box and the buttons one under the other, in a band as high as they are in the
// middle of the screen; the buttons end where the box ends.
constexpr int kBoxWidth = 522;
constexpr int kBoxHeight = 30;
constexpr int kLeft = (kLayoutWidth - kBoxWidth) / 2;
constexpr int kPaddingAbove = 24;
constexpr int kTitleToPrompt = 10;
constexpr int kPromptToBox = 20;
constexpr int kBoxToButtons = 20;
constexpr int kPaddingBelow = 24;
constexpr int kButtonGap = 10;
constexpr int kTallestTitle = 2 * (page_style::kTitleFontSize + 4);
constexpr int kTallestPrompt = 8 * (page_style::kBodyFontSize + 4);

int FitText(HandlerRecord& record, int fontSize, int height) {
  record.text = FitIntoHeight(record.text, fontSize, kBoxWidth, height);
  return record.text.empty() ? 0 : LayoutTextHeight(record.text, fontSize, kBoxWidth);
}

void ArrangeStringInputBox(LayoutNode& root) {
  const int titleHeight =
      FitText(GetLayoutNode(root, Item::Title).item.record, page_style::kTitleFontSize, kTallestTitle);
  const int promptHeight =
      FitText(GetLayoutNode(root, Item::Prompt).item.record, page_style::kBodyFontSize, kTallestPrompt);
  const int promptTop = kPaddingAbove + titleHeight + kTitleToPrompt;
  const int boxTop = promptTop + promptHeight + kPromptToBox;
  const int buttonsTop = boxTop + kBoxHeight + kBoxToButtons;
  const int bandHeight = buttonsTop + page_style::kButtonHeight + kPaddingBelow;
  const int top = (kLayoutHeight - bandHeight) / 2;
  const auto place = [&](Item item, std::initializer_list<Property> properties) {
    AppendProperties(GetLayoutNode(root, item).properties, properties);
  };
  place(Item::Band, {At(0, top), Height(bandHeight)});
  place(Item::Title, {At(kLeft, top + kPaddingAbove), Width(kBoxWidth)});
  place(Item::Prompt, {At(kLeft, top + promptTop), Width(kBoxWidth)});
  place(Item::Box, {At(kLeft, top + boxTop), Size(kBoxWidth, kBoxHeight)});
  const int cancelLeft = kLeft + kBoxWidth - page_style::kButtonWidth;
  place(Item::Ok, {At(cancelLeft - kButtonGap - page_style::kButtonWidth, top + buttonsTop)});
  place(Item::Cancel, {At(cancelLeft, top + buttonsTop)});
}

}  // namespace

std::optional<String> AskForText(String title, String prompt, String initial, size_t maximumLength,
                                 StringView refused) {
  LayoutNode& root = BuildPage(PageId::StringInput, kRows, kSheet);
  GetLayoutNode(root, Item::Title).item.record.text = std::move(title);
  GetLayoutNode(root, Item::Prompt).item.record.text = std::move(prompt);
  ArrangeStringInputBox(root);
  HandlerRecord& box = GetLayoutNode(root, Item::Box).item.record;
  box.text = std::move(initial);
  box.maximum = static_cast<uint16_t>(std::min<size_t>(maximumLength, UINT16_MAX));
  box.refused = refused;
  RunModalDialog(PageId::StringInput, Item::Box);
  return std::exchange(gEnteredText, std::nullopt);
}

EFI_STATUS ShowStringInputBox(EFI_HII_HANDLE strings, uint16_t titleToken, uint16_t promptToken, char16_t* buffer,
                              size_t maximumLength) {
  if (!buffer) return EFI_INVALID_PARAMETER;
  if (!FindPage(PageId::Blank)) return EFI_NOT_READY;

  const std::optional<String> text =
      AskForText(strings ? GetHiiString(strings, titleToken) : GetHiiString(Str::StringInputTitle),
                 strings ? GetHiiString(strings, promptToken) : GetHiiString(Str::StringInputPrompt),
                 String(FieldText(buffer, maximumLength)), maximumLength);
  if (text) CopyToField(std::span(buffer, maximumLength + 1), *text);
  return EFI_SUCCESS;
}

void ResetStringInputState() { gEnteredText.reset(); }

const StateReset kStateReset{StateLayer::Pages, StateLife::Visit, ResetStringInputState, [] { return !gEnteredText; }};

}  // namespace orvo
