// Erases a node's cache, and opens it for direct writing.
#include "gui/view/cache_surface.h"

namespace orvo {

void CCacheSurface::Erase(const Rect& area) {
  const Rect erased = used_.Intersection(area);
  if (erased.IsEmpty()) return;
  Canvas canvas(bitmap_);
  canvas.ClipRect(erased);
  canvas.Clear();
  if (erased == used_) used_ = {};
}

std::span<Pixel> CCacheSurface::GetPixels(int width, int height) {
  if (bitmap_.IsEmpty()) bitmap_ = Bitmap::Create(width, height);
  used_ = bitmap_.Bounds();
  return bitmap_.Pixels();
}

}  // namespace orvo
