// Holds the screen size, and scales layout lengths to it.
#include "gui/view/screen_metrics.h"

namespace orvo {
namespace {

struct {
  int width = 0;
  int height = 0;
  float scaleX = 1;
  float scaleY = 1;
} screen;

}  // namespace

void SetScreenSize(int width, int height) {
  screen = {width, height, static_cast<float>(width) / kLayoutWidth, static_cast<float>(height) / kLayoutHeight};
}

int ScreenWidth() { return screen.width; }
int ScreenHeight() { return screen.height; }
float LayoutScaleX() { return screen.scaleX; }
float LayoutScaleY() { return screen.scaleY; }
int ScaleX(int length) { return static_cast<int>(static_cast<float>(length) * screen.scaleX); }
int ScaleY(int length) { return static_cast<int>(static_cast<float>(length) * screen.scaleY); }

}  // namespace orvo
