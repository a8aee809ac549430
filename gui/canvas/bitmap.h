// A picture in memory: packed rows of premultiplied 32-bit pixels, top to bottom.
#pragma once

#include <span>
#include <utility>

#include "base/pool.h"
#include "gui/canvas/color.h"
#include "gui/canvas/geometry.h"

namespace orvo {

class Bitmap {
 public:
  static constexpr int kMaxSide = 16384;
  // The most pixels that a decoded picture may have: 64 MiB. Setup shows none larger than the screen.
  static constexpr uint64_t kMaxPicturePixels = 4096 * 4096;

  // A valid picture of 0 x 0 pixels.
  Bitmap() = default;
  Bitmap(Bitmap&& other) noexcept { *this = std::move(other); }
  Bitmap& operator=(Bitmap&& other) noexcept;

  // A transparent bitmap; an empty one when a side is out of range or memory is short.
  static Bitmap Create(int width, int height);
  // Its pixels are left as memory held them, for a picture that is painted whole before it is read.
  static Bitmap CreateUninitialized(int width, int height);

  // A copy of Blt pixels (blue, green, red, reserved), made opaque. Pixels that `bytes` lacks stay transparent.
  static Bitmap FromBltPixels(std::span<const uint8_t> bytes, int width, int height);

  // A copy of Blt pixels whose reserved byte is straight alpha.
  static Bitmap FromStraightAlphaPixels(std::span<const uint8_t> bytes, int width, int height);

  // Turns pixels of straight alpha (as decoders write them) into premultiplied ones, and notes whether all are opaque.
  void PremultiplyStraightAlpha();

  bool IsEmpty() const { return width_ == 0; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  Rect Bounds() const { return {0, 0, width_, height_}; }

  Pixel* Row(int y) { return reinterpret_cast<Pixel*>(buffer_.data()) + Offset(y); }
  const Pixel* Row(int y) const { return reinterpret_cast<const Pixel*>(buffer_.data()) + Offset(y); }
  std::span<Pixel> Pixels() { return {Row(0), Offset(height_)}; }
  std::span<const Pixel> Pixels() const { return {Row(0), Offset(height_)}; }

  // An opaque bitmap is copied rather than blended, and what lies behind it is not painted at all.
  bool IsOpaque() const { return opaque_; }
  void SetOpaque(bool opaque) { opaque_ = opaque; }

  // A picture that keeps its shape is drawn at its own proportions on a screen that is scaled more one way than the
  // other; one that does not is stretched to its box.
  bool KeepsShape() const { return keepsShape_; }
  void SetKeepsShape(bool keeps) { keepsShape_ = keeps; }

 private:
  static Bitmap Allocate(int width, int height, Buffer (*allocate)(size_t));
  size_t Offset(int y) const { return static_cast<size_t>(y) * static_cast<size_t>(width_); }

  Buffer buffer_;
  int width_ = 0;
  int height_ = 0;
  bool opaque_ = false;
  bool keepsShape_ = false;
};

}  // namespace orvo
