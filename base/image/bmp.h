// Reads and writes uncompressed Windows bitmaps (BITMAPINFOHEADER, rows stored bottom-up).
#pragma once

#include "base/bytes.h"
#include "base/image/blt_buffer.h"

namespace orvo {

struct [[gnu::packed]] BmpHeader {
  static constexpr uint16_t kSignature = 0x4D42;  // "BM"

  uint16_t signature = kSignature;
  uint32_t fileSize = 0;
  uint32_t reserved = 0;
  uint32_t pixelOffset = 54;
  uint32_t infoSize = 40;
  uint32_t width = 0;
  uint32_t height = 0;
  uint16_t planes = 1;
  uint16_t bitsPerPixel = 0;
  uint32_t compression = 0;
  uint32_t imageSize = 0;
  uint32_t pixelsPerMetreX = 0;
  uint32_t pixelsPerMetreY = 0;
  uint32_t colorsUsed = 0;
  uint32_t colorsImportant = 0;

  // Rows are padded to a multiple of four bytes.
  uint64_t RowSize() const { return (uint64_t{width} * bitsPerPixel + 31) / 32 * 4; }
};
static_assert(sizeof(BmpHeader) == 54 && offsetof(BmpHeader, width) == 18 && offsetof(BmpHeader, compression) == 30);

bool HasBmpSignature(ByteSpan file);

// For a bitmap that is handed over without a size: the extent that its own header claims. Empty for any other data.
ByteSpan SelfSizedBmp(const void* file);

// Decodes 1, 4, 8, 24 and 32 bits per pixel; the reserved byte of each pixel is left alone. A file that is not such a
// bitmap, or reaches outside itself, gives EFI_UNSUPPORTED before anything is allocated.
EFI_STATUS BmpToBltBuffer(ByteSpan file, BltBuffer& picture);

// The picture as a 24-bit file at the start of a zeroed buffer of at least `minimumSize` bytes. Empty without memory.
Buffer BltBufferToBmp(const BltBuffer& picture, size_t minimumSize = 0);

}  // namespace orvo
