// The toolkit's BMP decoder, after Microsoft's "Bitmap Storage" description and the OS/2 bitmap headers.
#include "base/image/bmp_decoder.h"

#include <algorithm>
#include <bit>

namespace orvo {
namespace {

constexpr uint8_t kOpaque = 0xFF;
constexpr uint8_t kTransparent = 0;

enum Bits : uint16_t { kMonochrome = 1, kNibble = 4, kByte = 8, kHighColor = 16, kTrueColor = 24, kFullColor = 32 };

// 5 bits for each of red, green and blue: what 16 bits mean without bit fields.
constexpr BmpMasks kHighColorMasks = {0x7C00, 0x03E0, 0x001F, 0};
// Blue, green and red bytes; the fourth byte of an uncompressed 32-bit pixel is not alpha.
constexpr BmpMasks kFullColorMasks = {0x00FF0000, 0x0000FF00, 0x000000FF, 0};

// One channel of a packed pixel, widened or narrowed to 8 bits.
class Channel {
 public:
  explicit Channel(uint32_t mask) : mask_(mask), shift_(mask ? std::countr_zero(mask) : 0) {
    const uint32_t field = mask >> shift_;
    width_ = field ? std::bit_width(field) : 0;
  }

  bool IsPresent() const { return mask_ != 0; }

  uint8_t From(uint32_t pixel) const {
    const uint32_t value = (pixel & mask_) >> shift_;
    if (width_ >= 8) return static_cast<uint8_t>(value >> (width_ - 8));
    const uint32_t most = (1u << width_) - 1;
    return most ? static_cast<uint8_t>((value * 255 + most / 2) / most) : 0;
  }

 private:
  uint32_t mask_;
  int shift_;
  int width_ = 0;
};

// Writes one stored row after another into the picture, top-down or bottom-up as the file says.
class Canvas {
 public:
  Canvas(const BmpLayout& layout, BltBuffer& picture) : layout_(layout), picture_(picture) {}

  uint32_t Width() const { return layout_.width; }
  uint32_t Height() const { return layout_.height; }

  // False when the index names no entry of the colour table.
  bool PutIndex(uint32_t x, uint32_t storedRow, size_t index) {
    if (index >= layout_.ColorCount()) return false;
    const uint8_t* entry = &layout_.colorTable[index * layout_.colorEntrySize];
    Put(x, storedRow, {.Blue = entry[0], .Green = entry[1], .Red = entry[2], .Reserved = kOpaque});
    return true;
  }

  void Put(uint32_t x, uint32_t storedRow, BltPixel pixel) {
    if (x >= layout_.width || storedRow >= layout_.height) return;
    const uint32_t y = layout_.topDown ? storedRow : layout_.height - 1 - storedRow;
    picture_.Row(y)[x] = pixel;
  }

 private:
  const BmpLayout& layout_;
  BltBuffer& picture_;
};

bool DecodeIndexedRows(const BmpLayout& layout, Canvas& canvas) {
  const uint16_t bits = layout.bitsPerPixel;
  for (uint32_t row = 0; row < layout.height; ++row) {
    const uint8_t* bytes = &layout.pixels[row * layout.RowSize()];
    for (uint32_t x = 0; x < layout.width; ++x) {
      // The leftmost pixel of a byte is in its most significant bits.
      const size_t position = size_t{x} * bits;
      const size_t index = (bytes[position / 8] >> (8 - bits - position % 8)) & ((1u << bits) - 1);
      if (!canvas.PutIndex(x, row, index)) return false;
    }
  }
  return true;
}

BmpMasks DirectMasks(const BmpLayout& layout) {
  if (layout.hasMasks) return layout.masks;
  return layout.bitsPerPixel == kHighColor ? kHighColorMasks : kFullColorMasks;
}

// 16, 24 and 32 bits. True when some pixel has an alpha other than 0: a file whose alpha is 0 throughout meant none.
bool DecodeDirectRows(const BmpLayout& layout, Canvas& canvas) {
  const BmpMasks masks = DirectMasks(layout);
  const Channel red(masks[0]), green(masks[1]), blue(masks[2]), alpha(masks[3]);
  const size_t bytesPerPixel = layout.bitsPerPixel / 8;
  bool anyAlpha = false;
  for (uint32_t row = 0; row < layout.height; ++row) {
    const uint8_t* bytes = &layout.pixels[row * layout.RowSize()];
    for (uint32_t x = 0; x < layout.width; ++x) {
      uint32_t pixel = 0;
      std::memcpy(&pixel, bytes + x * bytesPerPixel, bytesPerPixel);  // Little-endian, as the file stores it.
      const uint8_t opacity = alpha.IsPresent() ? alpha.From(pixel) : kOpaque;
      anyAlpha |= opacity != kTransparent;
      canvas.Put(x, row,
                 {.Blue = blue.From(pixel), .Green = green.From(pixel), .Red = red.From(pixel), .Reserved = opacity});
    }
  }
  return anyAlpha;
}

// RLE8 and RLE4: pairs of a count and a value, where a count of 0 starts an escape.
class RunLengthRows {
 public:
  RunLengthRows(const BmpLayout& layout, Canvas& canvas)
      : canvas_(canvas), data_(layout.pixels), nibbles_(layout.compression == BmpCompression::Rle4) {}

  // Data that ends before its end-of-bitmap escape leaves the rest transparent, as a short file does elsewhere.
  bool Decode() {
    while (data_.Remaining() >= 2 && row_ < canvas_.Height()) {
      const uint8_t count = data_.U8();
      const uint8_t value = data_.U8();
      if (count != 0) {
        if (!PutRun(count, value)) return false;
        continue;
      }
      switch (value) {
        case kEndOfLine: NextLine(); break;
        case kEndOfBitmap: return true;
        case kDelta: Move(data_.U8(), data_.U8()); break;
        default:
          if (!PutLiteral(value)) return false;
      }
    }
    return true;
  }

 private:
  enum Escape : uint8_t { kEndOfLine = 0, kEndOfBitmap = 1, kDelta = 2 };

  // A run repeats one byte; in RLE4 its two nibbles alternate.
  bool PutRun(uint8_t count, uint8_t value) {
    for (uint8_t i = 0; i < count; ++i) {
      if (!PutIndex(nibbles_ ? (i % 2 == 0 ? value >> 4 : value & 0xF) : value)) return false;
    }
    return true;
  }

  // Literal pixels follow the escape, padded to a 16-bit boundary.
  bool PutLiteral(uint8_t count) {
    const size_t size = nibbles_ ? (count + 1) / 2 : count;
    const ByteSpan literal = data_.Take(size);
    if (literal.size() != size) return true;
    for (uint8_t i = 0; i < count; ++i) {
      const uint8_t byte = literal[nibbles_ ? i / 2 : i];
      if (!PutIndex(nibbles_ ? (i % 2 == 0 ? byte >> 4 : byte & 0xF) : byte)) return false;
    }
    if (size % 2) data_.Skip(1);
    return true;
  }

  bool PutIndex(size_t index) {
    const uint32_t x = column_++;
    if (x >= canvas_.Width()) return true;  // Past the right edge: dropped.
    return canvas_.PutIndex(x, row_, index);
  }

  void NextLine() {
    column_ = 0;
    ++row_;
  }

  void Move(uint8_t right, uint8_t down) {
    column_ += right;
    row_ += down;
  }

  Canvas& canvas_;
  ByteReader data_;
  bool nibbles_;
  uint32_t column_ = 0;
  uint32_t row_ = 0;
};

bool IsRunLength(const BmpLayout& layout) {
  return (layout.compression == BmpCompression::Rle8 && layout.bitsPerPixel == kByte) ||
         (layout.compression == BmpCompression::Rle4 && layout.bitsPerPixel == kNibble);
}

bool IsIndexed(const BmpLayout& layout) {
  const uint16_t bits = layout.bitsPerPixel;
  return layout.compression == BmpCompression::None && (bits == kMonochrome || bits == kNibble || bits == kByte);
}

bool IsDirect(const BmpLayout& layout) {
  const uint16_t bits = layout.bitsPerPixel;
  if (layout.compression == BmpCompression::None) return bits == kHighColor || bits == kTrueColor || bits == kFullColor;
  return layout.hasMasks && (bits == kHighColor || bits == kFullColor);
}

// The kinds of bitmap that this decoder reads. OS/2's own compressions (Huffman, 24-bit runs) are not among them.
bool IsReadable(const BmpLayout& layout) {
  if (IsRunLength(layout)) return !layout.topDown;
  const bool rowsFit = layout.RowSize() * layout.height <= layout.pixels.size();
  return rowsFit && (IsIndexed(layout) || IsDirect(layout));
}

void MakeOpaque(BltBuffer& picture) {
  for (BltPixel& pixel : picture.Pixels()) pixel.Reserved = kOpaque;
}

}  // namespace

EFI_STATUS DecodeBmp(ByteSpan file, BltBuffer& picture, AsciiView* why) {
  AsciiView ignored;
  AsciiView& reason = why ? *why : ignored;
  const std::optional<BmpLayout> layout = ReadBmpLayout(file);
  reason = !HasBmpSignature(file) ? "not a bitmap" : "damaged bitmap headers";
  if (!layout) return EFI_UNSUPPORTED;
  reason = "a kind of bitmap that is not drawn, or rows past the end of the file";
  if (!IsReadable(*layout)) return EFI_UNSUPPORTED;
  reason = "larger than the picture may be, or no memory";
  if (const EFI_STATUS status = picture.Reserve(layout->width, layout->height); EFI_ERROR(status)) return status;
  std::ranges::fill(picture.Pixels(), BltPixel{});
  reason = "a colour index outside the palette";

  Canvas canvas(*layout, picture);
  bool decoded = true;
  if (IsRunLength(*layout)) decoded = RunLengthRows(*layout, canvas).Decode();
  if (IsIndexed(*layout)) decoded = DecodeIndexedRows(*layout, canvas);
  if (IsDirect(*layout) && !DecodeDirectRows(*layout, canvas)) MakeOpaque(picture);
  if (!decoded) return EFI_UNSUPPORTED;
  reason = {};
  return EFI_SUCCESS;
}

EFI_STATUS BmpToBltBuffer(ByteSpan file, BltBuffer& picture, AsciiView* why) {
  const bool hadMemory = static_cast<bool>(picture.memory);
  const EFI_STATUS status = DecodeBmp(file, picture, why);
  if (EFI_ERROR(status)) {
    if (!hadMemory) picture.memory = Buffer();
    return status;
  }
  const auto over = [](uint8_t channel, uint8_t alpha) { return static_cast<uint8_t>((channel * alpha + 127) / 255); };
  for (BltPixel& pixel : picture.Pixels()) {
    pixel = {.Blue = over(pixel.Blue, pixel.Reserved),
             .Green = over(pixel.Green, pixel.Reserved),
             .Red = over(pixel.Red, pixel.Reserved),
             .Reserved = 0};
  }
  return EFI_SUCCESS;
}

}  // namespace orvo
