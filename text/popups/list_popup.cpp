// Sizes, draws and scrolls the list pop-up.
#include "text/popups/list_popup.h"

#include <algorithm>

#include "text/screen/metrics.h"

namespace orvo {
namespace {

constexpr size_t kSidePadding = 4;  // The frame and a blank, on both sides.
constexpr size_t kMenuTitlePadding = 7;
constexpr size_t kMenuLegendPadding = 4;
constexpr size_t kSpareColumns = 2;
constexpr size_t kSpareRows = 10;  // Around the tallest box, for the title and the legend.

}  // namespace

size_t TextListPopup::ChooseWidth() const {
  size_t width = GetStringDisplayWidth(title_) + (mode_ == Mode::Menu ? kMenuTitlePadding : 0);
  if (!legend_.empty()) width = std::max(width, GetWidestLine(legend_) + kMenuLegendPadding);
  for (const TextListItem& item : items_) width = std::max(width, GetStringDisplayWidth(item.text));
  return width + kSidePadding;
}

void TextListPopup::SetListItems(std::vector<TextListItem> items) {
  items_ = std::move(items);
  selected_ = firstVisible_ = 0;
  outcome_ = Outcome::Open;

  const size_t height = std::min(items_.size() + 2, Remaining(ScreenRows(), kSpareRows));
  const size_t scrollBarWidth = height < items_.size() + 2 ? 1 : 0;
  SetDimensions(std::min(ChooseWidth() + scrollBarWidth, Remaining(ScreenColumns(), kSpareColumns)), height);
  covered_.Uncover();
}

size_t TextListPopup::VisibleCount() const { return std::max<size_t>(Remaining(bounds_.height, 2), 1); }

void TextListPopup::Draw() {
  TextPopup::Draw();
  const size_t visible = VisibleCount();
  const bool scrolls = items_.size() > visible;
  firstVisible_ = std::clamp(firstVisible_, Remaining(selected_ + 1, visible), selected_);
  for (size_t i = firstVisible_; i < std::min(firstVisible_ + visible, items_.size()); ++i) DrawItem(i, scrolls);
  DrawScrollBar({bounds_.Right() - 2, bounds_.row + 1, 1, visible}, firstVisible_, visible, items_.size(), Colors());
}

void TextListPopup::DrawItem(size_t index, bool scrolls) const {
  const TextListItem& item = items_[index];
  const size_t row = bounds_.row + 1 + index - firstVisible_;
  if (item.separator) {
    DrawRule(bounds_.column, row, bounds_.width, glyph::kLeftTee, scrolls ? glyph::kVertical : glyph::kRightTee);
    return;
  }
  TextAttribute colors = index == selected_ ? attribute::kHighlight : Colors();
  if (item.disabled) colors = background_ | attribute::kLightGray;
  DrawTextAt(bounds_.column + 2, row, CutToWidth(item.text, Remaining(bounds_.width, kSidePadding + (scrolls ? 1 : 0))),
             colors);
}

void TextListPopup::MoveSelection(bool down) {
  const size_t count = items_.size();
  for (size_t distance = 1; distance < count; ++distance) {
    const size_t index = (selected_ + (down ? distance : count - distance)) % count;
    if (!items_[index].IsSelectable()) continue;
    selected_ = index;
    return;
  }
}

bool TextListPopup::HandleAction(ActionRecord& action) {
  if (!action.IsKey()) return false;
  const size_t page = mode_ == Mode::Question ? VisibleCount() - 1 : 0;
  switch (action.Action()) {
    case SetupAction::Up: MoveSelection(false); return true;
    case SetupAction::Down: MoveSelection(true); return true;
    case SetupAction::PageUp: selected_ = Remaining(selected_, page); return true;
    case SetupAction::PageDown: selected_ = std::min(selected_ + page, Remaining(items_.size(), 1)); return true;
    case SetupAction::Enter:
      if (!items_.empty() && items_[selected_].IsSelectable()) outcome_ = Outcome::Chosen;
      return true;
    case SetupAction::Escape: outcome_ = Outcome::Cancelled; return true;
    default: return false;
  }
}

}  // namespace orvo
