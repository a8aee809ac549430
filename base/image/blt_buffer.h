// A decoded picture in the pixel format of Graphics Output: blue, green, red and a reserved byte, top row first.
#pragma once

#include <span>

#include "base/pool.h"
#include "uefi/graphics_output.h"

namespace orvo {

using BltPixel = EFI_GRAPHICS_OUTPUT_BLT_PIXEL;

struct BltBuffer {
  // A picture of this many pixels or more is refused, as its size in bytes would not fit 32 bits.
  static constexpr uint64_t kPixelLimit = uint64_t{1} << 30;

  // A caller that shows pictures only on a screen may refuse smaller ones than that, before any memory is taken.
  uint64_t mostPixels = kPixelLimit - 1;

  Buffer memory;
  size_t size = 0;  // The bytes that the picture takes; `memory` may hold more.
  uint32_t width = 0;
  uint32_t height = 0;

  // Makes room for a picture. Memory is allocated only when there is none yet, cleared unless the caller writes
  // every pixel; memory that is too small gives EFI_BUFFER_TOO_SMALL and the size needed. An empty picture, or one of
  // more than `mostPixels`, gives EFI_UNSUPPORTED.
  enum class Fill { Cleared, WrittenByCaller };
  EFI_STATUS Reserve(uint32_t newWidth, uint32_t newHeight, Fill fill = Fill::Cleared);

  std::span<BltPixel> Pixels() { return {reinterpret_cast<BltPixel*>(memory.data()), size_t{width} * height}; }
  std::span<const BltPixel> Pixels() const {
    return {reinterpret_cast<const BltPixel*>(memory.data()), size_t{width} * height};
  }
  std::span<BltPixel> Row(size_t y) { return Pixels().subspan(y * width, width); }
  std::span<const BltPixel> Row(size_t y) const { return Pixels().subspan(y * width, width); }
};

}  // namespace orvo
