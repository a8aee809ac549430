// An outline made of straight segments.
#pragma once

#include <span>
#include <vector>

#include "gui/canvas/geometry.h"

namespace orvo {

// A stroke's corner is cut off where it would reach further than this many half widths.
inline constexpr float kMiterLimit = 2;

class Path {
 public:
  enum class Verb { Move, Line, Close };

  struct Step {
    Verb verb;
    PointF point;
  };

  static Path Rectangle(const RectF& rect);
  static Path RoundedRectangle(const RectF& rect, float radius);

  void MoveTo(PointF point) { steps_.push_back({Verb::Move, point}); }
  // The first point of a path starts it, whichever call gives it.
  void LineTo(PointF point) { steps_.push_back({steps_.empty() ? Verb::Move : Verb::Line, point}); }
  void Close() { steps_.push_back({Verb::Close, {}}); }

  // Holds the path, also when it is stroked with that width.
  RectF Bounds(float strokeWidth = 0) const;
  std::span<const Step> Steps() const { return steps_; }

 private:
  std::vector<Step> steps_;
};

}  // namespace orvo
