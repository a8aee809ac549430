// Lays the questions out in a window over the list, and moves the window and the focus.
#include "text/browser/question_frame.h"

#include <algorithm>

#include "engine/setup_data/setup_data.h"
#include "text/browser/hot_keys.h"

namespace orvo {

// Conditions and texts change with every edit. A control that is not shown gets no rows.
void QuestionFrame::Measure() {
  const size_t width = layout_.area.width - 2 * TextLayout::kControlMargin;
  for (const auto& control : controls_) {
    // The width is set first, with a provisional height, so that GetHeight works with the real
    // width.
    control->SetDimensions(width, 1);
    // Capping the height at the area's means that any single control fits a window, which
    // WindowStart and the clamp in FocusFrameControl need.
    control->SetDimensions(width, control->IsShown() ? std::min(control->GetHeight(), layout_.area.height) : 0);
  }
}

size_t QuestionFrame::RowsOf(size_t first, size_t end) const {
  size_t rows = 0;
  // Uses the heights from the last Measure, so measure again before relying on windows after a
  // change.
  for (size_t i = first; i < end; ++i) rows += controls_[i]->Bounds().height;
  return rows;
}

// The first control below the window that starts at `first`.
size_t QuestionFrame::WindowEnd(size_t first) const {
  size_t end = first;
  while (end < controls_.size() && RowsOf(first, end + 1) <= layout_.area.height) ++end;
  return end;
}

// The start of the fullest window that ends before `end`.
size_t QuestionFrame::WindowStart(size_t end) const {
  size_t first = end;
  while (first > 0 && RowsOf(first - 1, end) <= layout_.area.height) --first;
  return first;
}

void QuestionFrame::SetFocused(std::optional<size_t> index) {
  // Only takes the focus from the old control. Callers have already given it to the new one with
  // SetFocus(true).
  if (focused_ && focused_ != index) FocusedControl()->SetFocus(false);
  focused_ = index;
}

bool QuestionFrame::FocusFrameControl(size_t index) {
  if (index >= controls_.size() || !controls_[index]->SetFocus(true)) return false;
  SetFocused(index);
  Measure();
  // Scrolls no further than needed. With 20 rows and one-row controls, focusing 25 moves a window
  // from 0 to 6, and focusing 3 moves it from 6 to 3.
  firstVisible_ = std::clamp(firstVisible_, WindowStart(index + 1), index);
  return true;
}

void QuestionFrame::FocusQuestion(uint16_t questionId) {
  for (size_t i = 0; i < controls_.size(); ++i) {
    // If a control refuses the focus, the search goes on to a later one with the same id.
    if (controls_[i]->Record()->questionId == questionId && FocusFrameControl(i)) return;
  }
}

// Nothing keeps the focus out of sight.
void QuestionFrame::ShowWindowAt(size_t first) {
  // Keeps the last window full: with 50 one-row controls and 20 rows, no start beyond 30 is used.
  firstVisible_ = std::min(first, WindowStart(controls_.size()));
  for (size_t i = firstVisible_, end = WindowEnd(firstVisible_); i < end; ++i) {
    if (controls_[i]->SetFocus(true)) return SetFocused(i);
  }
  SetFocused(std::nullopt);
}

void QuestionFrame::Rewind() {
  SetFocused(std::nullopt);
  firstVisible_ = 0;
}

void QuestionFrame::MoveFocus(bool down) {
  const size_t count = controls_.size();
  // Without a focus, Down tries the first visible control first, and Up the one before it.
  const size_t from = focused_.value_or(down ? firstVisible_ + count - 1 : firstVisible_);
  for (size_t distance = 1; distance <= count; ++distance) {
    // Adding count - distance steps back without going below zero: with 5 controls, one step up
    // from 0 is (0 + 4) % 5 = 4. The last distance comes back to the starting control.
    const size_t index = (from + (down ? distance : count - distance)) % count;
    if (!FocusFrameControl(index)) continue;
    // The headings above a question in the first window would otherwise never come back into sight.
    if ((!down || index < from) && WindowStart(index + 1) == 0) firstVisible_ = 0;
    return;
  }
  // Reached only if no control takes the focus, as on a page of plain text. The keys then scroll
  // by one control.
  ShowWindowAt(down ? firstVisible_ + 1 : Remaining(firstVisible_, 1));
}

bool QuestionFrame::Navigate(SetupAction key) {
  switch (key) {
    case SetupAction::Up: MoveFocus(false); return true;
    case SetupAction::Down: MoveFocus(true); return true;
    case SetupAction::PageUp: ShowWindowAt(WindowStart(firstVisible_)); return true;
    case SetupAction::PageDown: ShowWindowAt(WindowEnd(firstVisible_)); return true;
    case SetupAction::Home: ShowWindowAt(0); return true;
    // Passing the count is no overrun, as ShowWindowAt cuts it down to the start of the last full
    // window.
    case SetupAction::End: ShowWindowAt(controls_.size()); return true;
    default: return false;
  }
}

void QuestionFrame::Draw() {
  if (IsEditing()) return FocusedControl()->Draw();

  Measure();
  // Controls may have shrunk or been hidden since the last drawing, which would leave the window
  // beyond the end of the list.
  firstVisible_ = std::min(firstVisible_, WindowStart(controls_.size()));
  // The focus is offered anew, since a control that took it before may refuse it now.
  if (!focused_ || !FocusFrameControl(*focused_)) ShowWindowAt(firstVisible_);

  Clear();
  const TextRect& area = layout_.area;
  size_t row = area.row;
  for (size_t i = firstVisible_, end = WindowEnd(firstVisible_); i < end; ++i) {
    TextControlBase& control = *controls_[i];
    control.SetPosition(area.column + TextLayout::kControlMargin, row);
    control.Draw();
    row += control.Bounds().height;
  }
  // The bar stands in the column just right of the area and gets the rows above the window, those
  // shown and the total.
  DrawScrollBar({area.Right(), area.row, 1, area.height}, RowsOf(0, firstVisible_), row - area.row,
                RowsOf(0, controls_.size()), layout_.foreground | layout_.background);
}

bool QuestionFrame::HandleAction(ActionRecord& action) {
  if (!action.IsKey()) return action.IsTick() && TextFrame::HandleAction(action);
  // The focused control comes first, so that it can use keys such as Up or Down itself before they
  // move the focus.
  if (focused_ && FocusedControl()->HandleAction(action)) return true;

  const SetupAction key = action.Action();
  const SetupPage* page = GetPageRecord(pageNumber_);
  // Checked before the focus moves or a hot key is left to its handler. When the check reports
  // true, the cleared key goes no further.
  if ((key != SetupAction::None || IsTextHotKey(action)) && page && CheckPageInconsistency(*page)) {
    action.ClearAction();
    return true;
  }
  return Navigate(key);
}

}  // namespace orvo
