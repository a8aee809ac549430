// Draws the POST progress bar.
#include "text/post/progress_bar.h"

#include <algorithm>

namespace orvo {
namespace {

constexpr BltPixel kEmptyColor{};
constexpr BltPixel kFilledColor{192, 192, 192, 0};
constexpr BltPixel kBorderColor = kFilledColor;
constexpr size_t kBorderWidth = 2;

}  // namespace

void PostProgressBar::Create(PixelRect area, size_t steps) {
  steps = std::max<size_t>(steps, 1);
  stepWidth_ = area.width / steps;
  area.width = stepWidth_ * steps;
  area_ = area;
  filledWidth_ = 0;
  active_ = true;
  shown_ = false;
}

void PostProgressBar::Show() {
  shown_ = true;
  if (active_) Step();
}

void PostProgressBar::Step() {
  filledWidth_ += stepWidth_;
  if (shown_ && filledWidth_ <= area_.width) Draw();
}

void PostProgressBar::Draw() const {
  const auto [x, y, width, height] = area_;
  FillGopRect(area_, kEmptyColor);
  FillGopRect({x, y, filledWidth_, height}, kFilledColor);

  const size_t border = std::min({kBorderWidth, width, height});
  FillGopRect({x, y, width, border}, kBorderColor);
  FillGopRect({x, y + height - border, width, border}, kBorderColor);
  FillGopRect({x, y, border, height}, kBorderColor);
  FillGopRect({x + width - border, y, border, height}, kBorderColor);
}

}  // namespace orvo
