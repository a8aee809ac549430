// The off-screen bitmap in which a view node keeps what its owner drew. It takes memory only once something is drawn,
// and knows which part of it is in use, so that the many nodes that draw little or nothing cost as much.
#pragma once

#include "gui/canvas/canvas.h"

namespace orvo {

class CCacheSurface {
 public:
  // Calls draw(Canvas&) on a surface of the given size, clipped to `area`.
  template <typename Draw>
  void Redraw(int width, int height, const Rect& area, Draw draw) {
    Canvas canvas(bitmap_, width, height);
    canvas.ClipRect(area);
    draw(canvas);
    used_ = used_.Union(canvas.DrawnBounds());
  }

  // Makes `area` transparent again.
  void Erase(const Rect& area);
  void Drop() { *this = {}; }
  // For owners that write pixels themselves; empty when memory is short.
  std::span<Pixel> GetPixels(int width, int height);

  Bitmap& GetBitmap() { return bitmap_; }
  const Rect& UsedBounds() const { return used_; }

 private:
  Bitmap bitmap_;
  Rect used_;
};

}  // namespace orvo
