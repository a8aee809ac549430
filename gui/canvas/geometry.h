// Points, rectangles and affine transforms in pixels. The y axis points down.
#pragma once

#include <algorithm>
#include <array>

namespace orvo {

struct Point {
  int x = 0;
  int y = 0;

  friend constexpr bool operator==(Point, Point) = default;
};

struct PointF {
  float x = 0;
  float y = 0;
};

// The right and bottom edges lie outside the rectangle.
struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  static constexpr Rect At(int x, int y, int width, int height) { return {x, y, x + width, y + height}; }

  constexpr int Width() const { return right - left; }
  constexpr int Height() const { return bottom - top; }
  constexpr bool IsEmpty() const { return right <= left || bottom <= top; }

  constexpr bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
  constexpr bool Contains(const Rect& other) const {
    return other.left >= left && other.top >= top && other.right <= right && other.bottom <= bottom;
  }

  // Touching edges do not count, and an empty rectangle intersects nothing.
  constexpr bool Intersects(const Rect& other) const { return !Intersection(other).IsEmpty(); }

  constexpr Rect Intersection(const Rect& other) const {
    return {std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
            std::min(bottom, other.bottom)};
  }

  constexpr Rect Union(const Rect& other) const {
    if (IsEmpty()) return other;
    if (other.IsEmpty()) return *this;
    return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
            std::max(bottom, other.bottom)};
  }

  constexpr Rect Moved(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
  constexpr Rect Grown(int margin) const { return {left - margin, top - margin, right + margin, bottom + margin}; }

  friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

// The four strips that `outer` has around `inner`.
constexpr std::array<Rect, 4> FrameBetween(const Rect& outer, const Rect& inner) {
  return {{{outer.left, outer.top, outer.right, inner.top},
           {outer.left, inner.top, inner.left, inner.bottom},
           {inner.right, inner.top, outer.right, inner.bottom},
           {outer.left, inner.bottom, outer.right, outer.bottom}}};
}

// To the nearest; halves go up.
int RoundToPixel(float value);

struct RectF {
  float left = 0;
  float top = 0;
  float right = 0;
  float bottom = 0;

  constexpr RectF() = default;
  constexpr RectF(float l, float t, float r, float b) : left(l), top(t), right(r), bottom(b) {}
  constexpr RectF(const Rect& rect)
      : RectF(static_cast<float>(rect.left), static_cast<float>(rect.top), static_cast<float>(rect.right),
              static_cast<float>(rect.bottom)) {}

  constexpr float Width() const { return right - left; }
  constexpr float Height() const { return bottom - top; }
  constexpr RectF Grown(float margin) const { return {left - margin, top - margin, right + margin, bottom + margin}; }

  // The smallest rectangle of whole pixels that holds this one.
  Rect Enclosing() const;
  Rect Rounded() const;

  friend constexpr bool operator==(const RectF&, const RectF&) = default;
};

// x' = xx * x + xy * y + dx, y' = yx * x + yy * y + dy.
struct Transform {
  float xx = 1, xy = 0, dx = 0;
  float yx = 0, yy = 1, dy = 0;

  static constexpr Transform Translation(float x, float y) { return {1, 0, x, 0, 1, y}; }
  static constexpr Transform Scaling(float x, float y) { return {x, 0, 0, 0, y, 0}; }
  // Clockwise on the screen.
  static Transform Rotation(float degrees, PointF centre);

  // Applies `first`, then this.
  Transform operator*(const Transform& first) const;
  Transform Inverse() const;

  constexpr PointF Map(PointF point) const {
    return {xx * point.x + xy * point.y + dx, yx * point.x + yy * point.y + dy};
  }
  // The bounding box of the mapped corners.
  RectF Map(const RectF& rect) const;

  friend constexpr bool operator==(const Transform&, const Transform&) = default;
  constexpr bool KeepsAxes() const { return xy == 0 && yx == 0; }
  constexpr bool IsTranslation() const { return KeepsAxes() && xx == 1 && yy == 1; }
};

}  // namespace orvo
