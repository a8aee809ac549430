// The scrolling list of a page's questions, and the focus in it.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "text/browser/frame.h"

namespace orvo {

class QuestionFrame : public TextFrame {
 public:
  QuestionFrame(const FrameLayoutRow& layout, uint16_t pageNumber) : TextFrame(layout), pageNumber_(pageNumber) {}

  TextControlBase* FocusedControl() const { return focused_ ? controls_[*focused_].get() : nullptr; }
  std::optional<size_t> FocusedIndex() const { return focused_; }
  bool IsEditing() const { return focused_ && FocusedControl()->IsEditing(); }

  // Also scrolls the control into sight. False, and no change, when it does not take the focus.
  bool FocusFrameControl(size_t index);
  void FocusQuestion(uint16_t questionId);
  // Scrolls to the top and focuses the first control there that takes the focus.
  void Rewind();

  void Draw() override;
  bool HandleAction(ActionRecord& action) override;

 private:
  void Measure();
  size_t RowsOf(size_t first, size_t end) const;
  size_t WindowEnd(size_t first) const;
  size_t WindowStart(size_t end) const;
  void SetFocused(std::optional<size_t> index);
  void ShowWindowAt(size_t first);
  void MoveFocus(bool down);
  bool Navigate(SetupAction key);

  uint16_t pageNumber_;
  std::optional<size_t> focused_;
  size_t firstVisible_ = 0;
};

}  // namespace orvo
