// A pop-up with a list to choose from: a POST menu, or the options of a question in the text forms browser.
#pragma once

#include <optional>
#include <vector>

#include "text/popups/popup.h"

namespace orvo {

struct TextListItem {
  String text;
  bool disabled = false;
  bool separator = false;

  bool IsSelectable() const { return !disabled && !separator; }
};

class TextListPopup : public TextPopup {
 public:
  enum class Mode { Menu, Question };
  enum class Outcome { Open, Chosen, Cancelled };

  explicit TextListPopup(Mode mode) : TextPopup(mode == Mode::Menu ? Layout::Banded : Layout::Shadowed), mode_(mode) {}

  // Sizes the box for the items, the title and the legend, and opens it again if it was answered.
  void SetListItems(std::vector<TextListItem> items);

  size_t Selected() const { return selected_; }
  void Select(size_t index) { selected_ = index < items_.size() ? index : 0; }
  // To the next selectable item in that direction, round the ends; nowhere when there is none.
  void MoveSelection(bool down);
  // The screen row of the selected item, as last drawn.
  size_t SelectedRow() const { return bounds_.row + 1 + selected_ - firstVisible_; }

  Outcome GetOutcome() const { return outcome_; }

  void Draw() override;
  bool HandleAction(ActionRecord& action) override;

 private:
  size_t VisibleCount() const;
  size_t ChooseWidth() const;
  void DrawItem(size_t index, bool scrolls) const;

  Mode mode_;
  std::vector<TextListItem> items_;
  size_t selected_ = 0;
  size_t firstVisible_ = 0;
  Outcome outcome_ = Outcome::Open;
  CoveredScreen covered_;
};

}  // namespace orvo
