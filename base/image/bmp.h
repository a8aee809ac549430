// Reads the headers of Windows and OS/2 bitmaps, and writes 24-bit ones. The one decoder of their pixels, for the
// toolkit and the boot logo alike, is in bmp_decoder.h.
#pragma once

#include <array>

#include "base/bytes.h"
#include "base/image/blt_buffer.h"

namespace orvo {

// The file header and a BITMAPINFOHEADER, as the encoder writes them.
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

inline constexpr size_t kBmpFileHeaderSize = offsetof(BmpHeader, infoSize);

enum class BmpCompression : uint32_t {
  None = 0,
  Rle8 = 1,
  Rle4 = 2,
  BitFields = 3,  // For OS/2 headers this value means Huffman coding, which is not read.
  AlphaBitFields = 6,
};

// The channel masks of a bitmap with bit fields, red, green, blue and alpha.
using BmpMasks = std::array<uint32_t, 4>;

// What the headers of any of the known header sizes say, with every span inside the file.
struct BmpLayout {
  uint32_t infoSize = 0;
  uint32_t width = 0;
  uint32_t height = 0;
  bool topDown = false;  // A negative height: the first stored row is the top one.
  uint16_t bitsPerPixel = 0;
  BmpCompression compression = BmpCompression::None;
  BmpMasks masks{};
  bool hasMasks = false;
  ByteSpan colorTable;  // Entries of `colorEntrySize` bytes: blue, green, red and, but for OS/2 1.x, a reserved byte.
  size_t colorEntrySize = 0;
  ByteSpan pixels;  // From the pixel offset to the end of the file.

  bool IsOs2() const;
  uint64_t RowSize() const { return (uint64_t{width} * bitsPerPixel + 31) / 32 * 4; }
  size_t ColorCount() const { return colorEntrySize ? colorTable.size() / colorEntrySize : 0; }
};

bool HasBmpSignature(ByteSpan file);

// The headers of a bitmap; nothing when the file is not one or its headers reach outside it.
std::optional<BmpLayout> ReadBmpLayout(ByteSpan file);

// The picture as a 24-bit file at the start of a zeroed buffer of at least `minimumSize` bytes. Empty without memory.
Buffer BltBufferToBmp(const BltBuffer& picture, size_t minimumSize = 0);

}  // namespace orvo
