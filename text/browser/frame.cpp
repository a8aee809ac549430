// Makes and draws the controls of a frame.
#include "text/browser/frame.h"

#include "text/browser/control_classes.h"
#include "text/popups/subtitle_control.h"
#include "text/screen/screen_buffer.h"

namespace orvo {
namespace {

// Controls read their colours when they are made. For that time the default colours are those of their frame.
class FrameColors {
 public:
  // before_ has its initializer run before this body, so it holds the colours from before the
  // change. Moving that copy into the body after the assignments would lose them.
  explicit FrameColors(const FrameLayoutRow& frame) {
    TextColorSettings& colors = gDefaultTextColors;
    colors.background = colors.focusedBackground = colors.questionBackground = colors.labelBackground =
        frame.background;
    colors.popupForeground = frame.foreground;
    colors.popupBackground = frame.background;
  }
  // Runs on every way out of AddControl, including the early return for a record without a
  // control.
  ~FrameColors() { gDefaultTextColors = before_; }

 private:
  TextColorSettings before_ = gDefaultTextColors;
};

}  // namespace

void TextFrame::Adopt(std::unique_ptr<TextControlBase> control, size_t width) {
  // The control starts at the frame's corner with the frame's height. QuestionFrame later sets its
  // own positions and heights when it measures and draws.
  control->SetPosition(layout_.area.column, layout_.area.row);
  control->SetDimensions(width, layout_.area.height);
  controls_.push_back(std::move(control));
}

bool TextFrame::AddControl(const SetupControl& record) {
  const FrameColors colors(layout_);
  std::unique_ptr<TextControlBase> control = CreateTextControl(record);
  if (!control) return false;
  Adopt(std::move(control), layout_.area.width);
  return true;
}

SubtitleControl& TextFrame::AddTextBlock() {
  auto block = std::make_unique<SubtitleControl>();
  // The reference outlives the move below, since moving a unique_ptr hands over the pointer and
  // leaves the object where it is.
  SubtitleControl& added = *block;
  const bool isPane = layout_.kind == FrameKind::Help || layout_.kind == FrameKind::KeyLegend;
  added.SetColors(layout_.foreground, layout_.background);
  added.SetAlignment(isPane ? TextAlignment::Left : TextAlignment::Center);
  if (layout_.kind == FrameKind::Help) added.EnableScrolling();
  // The two panes give up one column: a help frame 32 wide gets a block 31 wide.
  Adopt(std::move(block), layout_.area.width - (isPane ? 1 : 0));
  return added;
}

void TextFrame::Clear() const {
  const TextRect& area = layout_.area;
  const String blanks(area.width, u' ');
  for (size_t row = area.row; row < area.Bottom(); ++row) {
    DrawTextAt(area.column, row, blanks, layout_.foreground | layout_.background);
  }
  // The last row is inclusive here, while Bottom() is the row after the area, hence the 1 taken
  // off.
  MarkRowsDirty(area.row, area.Bottom() - 1);
}

void TextFrame::Draw() {
  Clear();
  for (const auto& control : controls_) control->Draw();
}

bool TextFrame::HandleAction(ActionRecord& action) {
  bool consumed = false;
  for (const auto& control : controls_) {
    // Ticks reach each control even after one has consumed it, but a key stops at the first taker.
    // Pointer actions that are neither are not passed on.
    if (action.IsTick() || (action.IsKey() && !consumed)) consumed |= control->HandleAction(action);
  }
  return consumed;
}

}  // namespace orvo
