// Holds the screen size, and scales layout lengths to it.
#include "gui/view/screen_metrics.h"

#include <cstdint>

#include "base/state_reset.h"

namespace orvo {
namespace {

struct ScreenMetrics {
  int width = 0;
  int height = 0;
  float scaleX = 1;
  float scaleY = 1;
  bool operator==(const ScreenMetrics&) const = default;
} screen;

}  // namespace

void SetScreenSize(int width, int height) {
  screen = {width, height, static_cast<float>(width) / kLayoutWidth, static_cast<float>(height) / kLayoutHeight};
}

int ScreenWidth() { return screen.width; }
int ScreenHeight() { return screen.height; }
float LayoutScaleX() { return screen.scaleX; }
float LayoutScaleY() { return screen.scaleY; }
namespace {

// A hairline of the layout stays one pixel wide on a screen smaller than the layout.
int Scale(int length, float scale) {
  const int scaled = static_cast<int>(static_cast<float>(length) * scale);
  return length > 0 && scaled == 0 ? 1 : scaled;
}

}  // namespace

int ScaleX(int length) { return Scale(length, screen.scaleX); }
int ScaleY(int length) { return Scale(length, screen.scaleY); }
int ScaleFont(int size) { return screen.scaleY <= screen.scaleX ? ScaleY(size) : ScaleX(size); }

Rect PictureArea(const Rect& box, const Bitmap& picture) {
  // In proportion to the vertical and the horizontal scale.
  const int64_t down = int64_t{screen.height} * kLayoutWidth;
  const int64_t across = int64_t{screen.width} * kLayoutHeight;
  if (!picture.KeepsShape() || down == across) return box;
  const auto shrink = [](int length, int64_t smaller, int64_t larger) {
    return static_cast<int>((length * smaller + larger / 2) / larger);
  };
  const int width = across > down ? shrink(box.Width(), down, across) : box.Width();
  const int height = down > across ? shrink(box.Height(), across, down) : box.Height();
  return Rect::At(box.left + (box.Width() - width) / 2, box.top + (box.Height() - height) / 2, width, height);
}

void ResetScreenMetricsState() { screen = {}; }

const StateReset kStateReset{StateLayer::Gui, StateLife::Boot, ResetScreenMetricsState,
                             [] { return AreDefault(screen); }};

}  // namespace orvo
