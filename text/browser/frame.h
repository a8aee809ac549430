// One of the six areas of a browser page, with the controls in it.
#pragma once

#include <memory>
#include <vector>

#include "text/browser/layout.h"
#include "text/popups/control_base.h"

namespace orvo {

class SubtitleControl;

class TextFrame : public TextUiObject {
 public:
  explicit TextFrame(const FrameLayoutRow& layout) : layout_(layout) {}

  // False for a record that has no control class.
  bool AddControl(const SetupControl& record);
  // Fills the frame with one block of text, which the page keeps up to date.
  SubtitleControl& AddTextBlock();

  void Draw() override;
  // A tick goes to every control, anything else to one after the other until one takes it.
  bool HandleAction(ActionRecord& action) override;

 protected:
  void Clear() const;

  FrameLayoutRow layout_;
  std::vector<std::unique_ptr<TextControlBase>> controls_;

 private:
  void Adopt(std::unique_ptr<TextControlBase> control, size_t width);
};

}  // namespace orvo
