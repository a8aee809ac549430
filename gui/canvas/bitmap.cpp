// Allocates bitmaps, which may fail.
#include "gui/canvas/bitmap.h"

namespace orvo {

Bitmap& Bitmap::operator=(Bitmap&& other) noexcept {
  buffer_ = std::move(other.buffer_);
  width_ = std::exchange(other.width_, 0);
  height_ = std::exchange(other.height_, 0);
  opaque_ = std::exchange(other.opaque_, false);
  keepsShape_ = std::exchange(other.keepsShape_, false);
  return *this;
}

Bitmap Bitmap::Create(int width, int height) { return Allocate(width, height, Buffer::Allocate); }

Bitmap Bitmap::CreateUninitialized(int width, int height) {
  return Allocate(width, height, Buffer::AllocateUninitialized);
}

Bitmap Bitmap::Allocate(int width, int height, Buffer (*allocate)(size_t)) {
  Bitmap bitmap;
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return bitmap;
  bitmap.buffer_ = allocate(static_cast<size_t>(width) * height * sizeof(Pixel));
  if (!bitmap.buffer_) return bitmap;
  bitmap.width_ = width;
  bitmap.height_ = height;
  return bitmap;
}

Bitmap Bitmap::FromBltPixels(std::span<const uint8_t> bytes, int width, int height) {
  Bitmap bitmap = Create(width, height);
  const size_t copied = CopyBytes(bitmap.buffer_.Span(), bytes) / sizeof(Pixel);
  for (Pixel& pixel : bitmap.Pixels().first(copied)) pixel = WithAlpha(pixel, kOpaqueAlpha);
  bitmap.opaque_ = copied > 0 && copied == bitmap.Pixels().size();
  return bitmap;
}

Bitmap Bitmap::FromStraightAlphaPixels(std::span<const uint8_t> bytes, int width, int height) {
  Bitmap bitmap = Create(width, height);
  CopyBytes(bitmap.buffer_.Span(), bytes);
  bitmap.PremultiplyStraightAlpha();
  return bitmap;
}

void Bitmap::PremultiplyStraightAlpha() {
  bool opaque = true;
  for (Pixel& pixel : Pixels()) {
    if (AlphaOf(pixel) == kOpaqueAlpha) continue;
    opaque = false;
    if (pixel != 0) pixel = Premultiply(pixel);
  }
  opaque_ = opaque && !IsEmpty();
}

}  // namespace orvo
