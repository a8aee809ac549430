// Position, colours, condition and refresh period of a text control.
#include "text/popups/control_base.h"

#include "text/screen/screen_buffer.h"

namespace orvo {

void TextControlBase::SetPosition(size_t column, size_t row) {
  bounds_.column = column;
  bounds_.row = row;
}

void TextControlBase::SetDimensions(size_t width, size_t height) {
  bounds_.width = width;
  bounds_.height = height;
}

void TextControlBase::SetColors(TextAttribute foreground, TextAttribute background) {
  if (foreground != 0) foreground_ = foreground;
  if (background != 0) background_ = background;
}

ControlConditionState TextControlBase::Condition() const {
  return record_ ? EvaluateControlCondition(*record_) : ControlConditionState::Normal;
}

bool TextControlBase::IsShown() const {
  const ControlConditionState state = Condition();
  return state == ControlConditionState::Normal || state == ControlConditionState::GrayedOut;
}

void TextControlBase::MarkDirty() const { MarkRowsDirty(bounds_.row, bounds_.row + Remaining(bounds_.height, 1)); }

bool TextControlBase::RefreshIsDue() {
  if (refreshCountdown_ == 0 || --refreshCountdown_ != 0) return false;
  refreshCountdown_ = record_->refresh;
  return true;
}

}  // namespace orvo
