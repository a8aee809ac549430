// A block of wrapped text: a form's subtitle, the body of a message box, or the contents of a browser frame.
#pragma once

#include <vector>

#include "text/popups/control_base.h"

namespace orvo {

class SubtitleControl : public TextControlBase {
 public:
  SubtitleControl() = default;
  // Shows the text of a SUBTITLE statement.
  explicit SubtitleControl(const SetupControl& record);

  // A different text starts unscrolled.
  void SetText(StringView text);
  void SetAlignment(TextAlignment alignment) { alignment_ = alignment; }
  // Lets the help-scroll keys move a text that is too long, and shows a scroll bar right of it.
  void EnableScrolling() { scrolls_ = true; }

  void Draw() override;
  bool HandleAction(ActionRecord& action) override;
  size_t GetHeight() override;

 private:
  std::vector<String> Lines() const;

  String text_;
  TextAlignment alignment_ = TextAlignment::Left;
  bool scrolls_ = false;
  size_t scrollOffset_ = 0;
};

}  // namespace orvo
