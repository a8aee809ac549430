// Builds the rectangles and rounded rectangles that widgets draw, and measures an outline with its stroke.
#include "gui/canvas/path.h"

#include <agg_rounded_rect.h>

#include "runtime/library_guard.h"

namespace orvo {

// Outlines are stored as steps with curves already flattened into lines, so Bounds needs only the
// points and a margin for the stroke.
Path Path::Rectangle(const RectF& rect) {
  Path path;
  path.MoveTo({rect.left, rect.top});
  path.LineTo({rect.right, rect.top});
  path.LineTo({rect.right, rect.bottom});
  path.LineTo({rect.left, rect.bottom});
  path.Close();
  return path;
}

Path Path::RoundedRectangle(const RectF& rect, float radius) {
  LibraryGuard guard;
  // Corners may not overlap: a radius of 8 in a rectangle 10 wide and 40 high becomes 5.
  const float fitting = std::min({radius, rect.Width() / 2, rect.Height() / 2});
  agg::rounded_rect outline(rect.left, rect.top, rect.right, rect.bottom, fitting);
  outline.rewind(0);
  Path path;
  // Stops at the library's closing command, which is no vertex, so the path is closed by hand
  // below.
  for (double x = 0, y = 0; agg::is_vertex(outline.vertex(&x, &y));) {
    path.LineTo({static_cast<float>(x), static_cast<float>(y)});
  }
  path.Close();
  return path;
}

RectF Path::Bounds(float strokeWidth) const {
  if (steps_.empty()) return {};
  const PointF first = steps_.front().point;
  RectF bounds{first.x, first.y, first.x, first.y};
  for (const auto& [verb, point] : steps_) {
    // Its point is a filler (0, 0) that would stretch the bounds to the origin.
    if (verb == Verb::Close) continue;
    bounds = {std::min(bounds.left, point.x), std::min(bounds.top, point.y), std::max(bounds.right, point.x),
              std::max(bounds.bottom, point.y)};
  }
  // Three half widths at this limit: a stroke of 2 adds 3 on each side.
  return bounds.Grown(strokeWidth * (kMiterLimit + 1) / 2);
}

}  // namespace orvo
