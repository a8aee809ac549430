// The list is as high as its lines wrapped to its width, so that a short list leaves no empty box and a long one
// scrolls within the height of ten rows.
#include "pages/dialogs/list_dialog.h"

#include <cmath>

#include "engine/strings/hii_strings.h"
#include "gui/control/text_fitting.h"
#include "gui/text/text_object.h"
#include "gui/view/screen_metrics.h"
#include "pages/style/page_styles.h"

namespace orvo {
namespace {

// In layout units.
constexpr int kColumnWidth = 512;
constexpr int kColumnLeft = (kLayoutWidth - kColumnWidth) / 2;
constexpr int kPaddingAbove = 16;
constexpr int kTitleToText = 6;
constexpr int kTextToRule = 8;
constexpr int kRuleHeight = 10;
constexpr int kRuleToList = 6;
constexpr int kListToButtons = 14;
constexpr int kPaddingBelow = 14;
constexpr int kButtonGap = 10;
constexpr int kListFontSize = 14;
constexpr size_t kMostRows = 10;
constexpr int kTallestTitle = 2 * (page_style::kTitleFontSize + 4);
constexpr int kTallestText = 6 * (page_style::kBodyFontSize + 4);
// In pixels, as the list and its rows keep them on every screen: the frame on each side, and of a row's width the
// inset on the left and the room for the scroll bar on the right.
constexpr int kListFrame = 4;
constexpr int kRowMargins = 2 * kListFrame + 10 + 16;

int ToLayoutY(int pixels) { return static_cast<int>(std::ceil(static_cast<float>(pixels) / LayoutScaleY())); }

// Of the rows alone, without the frame.
int RowsHeight(std::span<const String> lines) {
  const int width = ScaleX(kColumnWidth) - kRowMargins;
  const int fontSize = ScaleFont(kListFontSize);
  int pixels = 0;
  for (const String& line : lines.first(std::min(lines.size(), kMostRows))) {
    pixels += MeasureWrappedHeight(line.empty() ? u" " : StringView(line), fontSize, width);
  }
  return ToLayoutY(std::max(pixels, MeasureWrappedHeight(u" ", fontSize, width)));
}

void Place(LayoutNode& root, ItemId id, std::initializer_list<Property> properties) {
  AppendProperties(GetLayoutNode(root, id).properties, properties);
}

// The text of a label, cut to fit `height`, and the height that it takes.
int FitLabel(LayoutNode& root, ItemId id, int fontSize, int height) {
  ItemDescriptor& item = GetLayoutNode(root, id).item;
  const String text =
      item.record.token != Str{} ? GetHiiString(std::exchange(item.record.token, Str{})) : item.record.text;
  item.record.text = FitIntoHeight(text, fontSize, kColumnWidth, height);
  return item.record.text.empty() ? 0 : LayoutTextHeight(item.record.text, fontSize, kColumnWidth);
}

}  // namespace

void ArrangeListDialog(LayoutNode& root, const ListDialogParts& parts, std::span<const String> lines) {
  const int titleHeight = FitLabel(root, parts.title, page_style::kTitleFontSize, kTallestTitle);
  const int textHeight =
      parts.text == ItemId{} ? 0 : FitLabel(root, parts.text, page_style::kBodyFontSize, kTallestText);
  const int rowsHeight = RowsHeight(lines);
  const int listHeight = rowsHeight + ToLayoutY(2 * kListFrame);

  const int textTop = kPaddingAbove + titleHeight + kTitleToText;
  const int ruleTop = textTop + (textHeight > 0 ? textHeight + kTextToRule : 0);
  const int listTop = ruleTop + kRuleHeight + kRuleToList;
  const int buttonsTop = listTop + listHeight + kListToButtons;
  const int bandHeight = buttonsTop + page_style::kButtonHeight + kPaddingBelow;
  const int top = (kLayoutHeight - bandHeight) / 2;

  Place(root, parts.band, {At(0, top), Size(kLayoutWidth, bandHeight)});
  Place(root, parts.title, {At(kColumnLeft, top + kPaddingAbove), Width(kColumnWidth), Style(page_style::kParagraph)});
  if (parts.text != ItemId{}) Place(root, parts.text, {At(kColumnLeft, top + textTop), Width(kColumnWidth)});
  Place(root, parts.rule, {At(kColumnLeft, top + ruleTop), Size(kColumnWidth, kRuleHeight)});
  // The list adds its frame to the height that it is given.
  Place(root, parts.list, {At(kColumnLeft, top + listTop), Size(kColumnWidth, rowsHeight)});
  // The buttons end where the column ends.
  int left = kColumnLeft + kColumnWidth;
  for (auto button = parts.buttons.rbegin(); button != parts.buttons.rend(); ++button) {
    left -= page_style::kButtonWidth;
    Place(root, *button, {At(left, top + buttonsTop), Size(page_style::kButtonWidth, page_style::kButtonHeight)});
    left -= kButtonGap;
  }
}

}  // namespace orvo
