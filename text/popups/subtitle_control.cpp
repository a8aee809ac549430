// Draws and scrolls a block of text.
#include "text/popups/subtitle_control.h"

#include <algorithm>

#include "engine/forms/question.h"
#include "engine/strings/hii_strings.h"
#include "text/screen/wrapping.h"

namespace orvo {

SubtitleControl::SubtitleControl(const SetupControl& record) : TextControlBase(record) {
  background_ = GetSetupColors().background;
}

void SubtitleControl::SetText(StringView text) {
  if (text != text_) scrollOffset_ = 0;
  text_ = text;
}

std::vector<String> SubtitleControl::Lines() const {
  return WrapText(record_ ? GetHiiString(record_->hiiHandle, GetTitleToken(record_->opcode)) : text_, bounds_.width);
}

size_t SubtitleControl::GetHeight() { return std::max<size_t>(Lines().size(), 1); }

void SubtitleControl::Draw() {
  if (!IsShown()) return;
  const bool grayed = Condition() == ControlConditionState::GrayedOut;
  const TextAttribute colors = grayed ? background_ | attribute::kDarkGray : Colors();
  const std::vector<String> lines = Lines();
  scrollOffset_ = std::min(scrollOffset_, Remaining(lines.size(), bounds_.height));

  const String blanks(bounds_.width + (scrolls_ ? 1 : 0), u' ');
  for (size_t i = 0; i < bounds_.height; ++i) {
    DrawTextAt(bounds_.column, bounds_.row + i, blanks, colors);
    if (scrollOffset_ + i >= lines.size()) continue;
    DrawAlignedText(bounds_.column, bounds_.Right(), bounds_.row + i, alignment_, lines[scrollOffset_ + i], colors);
  }
  if (scrolls_) {
    DrawScrollBar({bounds_.Right(), bounds_.row, 1, bounds_.height}, scrollOffset_, bounds_.height, lines.size(),
                  colors);
  }
  MarkDirty();
}

bool SubtitleControl::HandleAction(ActionRecord& action) {
  if (action.IsTick()) return RefreshIsDue();
  if (!scrolls_) return false;
  const SetupAction key = action.KeyAction();
  if (key != SetupAction::HelpScrollUp && key != SetupAction::HelpScrollDown) return false;
  scrollOffset_ = key == SetupAction::HelpScrollUp ? Remaining(scrollOffset_, 1) : scrollOffset_ + 1;
  Draw();
  return true;
}

}  // namespace orvo
