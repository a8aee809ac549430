// Enter in the box, or Ok, commits the text and ends the dialog.
#include "pages/dialogs/string_input.h"

#include "engine/strings/hii_strings.h"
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
    {Item::Band, {Style(page_style::kBand), Height(400)}},
    {Item::Title, {At(222, 239), Style(page_style::kTitle)}},
    {Item::Prompt, {At(222, 275), Style(page_style::kBody)}},
    {Item::Box, {At(222, 475), Size(522, 30), Style(style::kEditBox), Font(16)}},
    {Item::Ok, {At(470, 526), Style(page_style::kButton)}},
    {Item::Cancel, {At(610, 526), Style(page_style::kButton)}},
};

}  // namespace

std::optional<String> AskForText(String title, String prompt, String initial, size_t maximumLength) {
  LayoutNode& root = BuildPage(PageId::StringInput, kRows, kSheet);
  GetLayoutNode(root, Item::Title).item.record.text = std::move(title);
  GetLayoutNode(root, Item::Prompt).item.record.text = std::move(prompt);
  HandlerRecord& box = GetLayoutNode(root, Item::Box).item.record;
  box.text = std::move(initial);
  box.maximum = static_cast<uint16_t>(std::min<size_t>(maximumLength, UINT16_MAX));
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

}  // namespace orvo
