// The parts of the plane geometry that need more than a line.
#include "gui/canvas/geometry.h"

#include <cmath>
#include <numbers>

#include "runtime/library_guard.h"

namespace orvo {
namespace {

// Far beyond any screen, yet small enough for sums of coordinates to fit an int.
constexpr float kFarthest = 1 << 24;

int Floor(float value) {
  const int whole = static_cast<int>(std::clamp(value, -kFarthest, kFarthest));
  return static_cast<float>(whole) > value ? whole - 1 : whole;
}

// Sine and cosine miss 0 and 1 by a hair at the quarter turns, which would blur what should stay sharp.
float Snapped(double value) {
  constexpr double kHair = 1e-9;
  return std::abs(value) < kHair ? 0 : static_cast<float>(value);
}

}  // namespace

int RoundToPixel(float value) { return Floor(value + 0.5f); }

Rect RectF::Enclosing() const { return {Floor(left), Floor(top), -Floor(-right), -Floor(-bottom)}; }

Rect RectF::Rounded() const {
  return {RoundToPixel(left), RoundToPixel(top), RoundToPixel(right), RoundToPixel(bottom)};
}

Transform Transform::Rotation(float degrees, PointF centre) {
  // Volatile, or the compiler would move these pure functions out of the guard.
  volatile double radians = 0, sine = 0, cosine = 0;
  {
    LibraryGuard guard;
    radians = degrees * std::numbers::pi / 180;
    sine = std::sin(radians);
    cosine = std::cos(radians);
  }
  Transform turn;
  turn.xx = turn.yy = Snapped(cosine);
  turn.yx = Snapped(sine);
  turn.xy = -turn.yx;
  return Translation(centre.x, centre.y) * turn * Translation(-centre.x, -centre.y);
}

Transform Transform::operator*(const Transform& first) const {
  return {xx * first.xx + xy * first.yx, xx * first.xy + xy * first.yy, xx * first.dx + xy * first.dy + dx,
          yx * first.xx + yy * first.yx, yx * first.xy + yy * first.yy, yx * first.dx + yy * first.dy + dy};
}

Transform Transform::Inverse() const {
  const float determinant = xx * yy - xy * yx;
  if (determinant == 0) return Scaling(0, 0);
  const Transform linear{yy / determinant, -xy / determinant, 0, -yx / determinant, xx / determinant, 0};
  return linear * Translation(-dx, -dy);
}

RectF Transform::Map(const RectF& rect) const {
  if (IsTranslation()) return {rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy};
  const PointF a = Map(PointF{rect.left, rect.top}), b = Map(PointF{rect.right, rect.top});
  const PointF c = Map(PointF{rect.left, rect.bottom}), d = Map(PointF{rect.right, rect.bottom});
  return {std::min({a.x, b.x, c.x, d.x}), std::min({a.y, b.y, c.y, d.y}), std::max({a.x, b.x, c.x, d.x}),
          std::max({a.y, b.y, c.y, d.y})};
}

}  // namespace orvo
