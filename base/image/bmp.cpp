// The BMP decoder and encoder.
#include "base/image/bmp.h"

#include <algorithm>

namespace orvo {
namespace {

constexpr size_t kColorTableEntrySize = 4;
constexpr uint16_t kTrueColorBits = 24;

// A bitmap whose rows are known to lie inside the file.
class BmpView {
 public:
  BmpView(ByteSpan file, const BmpHeader& header)
      : header_(header), colorTable_(file.subspan(sizeof header)), rows_(file.subspan(header.pixelOffset)) {}

  // Whether every index that the rows use has its entry inside the file.
  bool ColorTableIsComplete() const {
    const size_t entries = colorTable_.size() / kColorTableEntrySize;
    if (!IsIndexed() || entries >= size_t{1} << header_.bitsPerPixel) return true;
    for (size_t y = 0; y < header_.height; ++y) {
      for (size_t x = 0; x < header_.width; ++x) {
        if (IndexAt(Row(y), x) >= entries) return false;
      }
    }
    return true;
  }

  void DecodeRow(size_t y, std::span<BltPixel> pixels) const {
    const uint8_t* row = Row(y);
    for (size_t x = 0; x < pixels.size(); ++x) {
      const uint8_t* color =
          IsIndexed() ? &colorTable_[IndexAt(row, x) * kColorTableEntrySize] : row + x * (header_.bitsPerPixel / 8);
      pixels[x].Blue = color[0];
      pixels[x].Green = color[1];
      pixels[x].Red = color[2];
    }
  }

 private:
  bool IsIndexed() const { return header_.bitsPerPixel < kTrueColorBits; }

  // Row 0 is the top one, which is stored last.
  const uint8_t* Row(size_t y) const { return &rows_[(header_.height - 1 - y) * header_.RowSize()]; }

  // The leftmost pixel of a byte is in its most significant bits.
  size_t IndexAt(const uint8_t* row, size_t x) const {
    const size_t bits = header_.bitsPerPixel;
    const size_t position = x * bits;
    return (row[position / 8] >> (8 - bits - position % 8)) & ((1u << bits) - 1);
  }

  BmpHeader header_;
  ByteSpan colorTable_;
  ByteSpan rows_;
};

bool IsDecodable(const BmpHeader& header, size_t fileSize) {
  const uint16_t bits = header.bitsPerPixel;
  const uint64_t pixels = uint64_t{header.width} * header.height;
  return header.compression == 0 && (bits == 1 || bits == 4 || bits == 8 || bits == 24 || bits == 32) && pixels != 0 &&
         pixels < BltBuffer::kPixelLimit && header.pixelOffset + header.RowSize() * header.height <= fileSize;
}

}  // namespace

bool HasBmpSignature(ByteSpan file) { return file.size() >= 2 && file[0] == 'B' && file[1] == 'M'; }

ByteSpan SelfSizedBmp(const void* file) {
  const auto* bytes = static_cast<const uint8_t*>(file);
  if (!bytes || !HasBmpSignature({bytes, sizeof BmpHeader::kSignature})) return {};
  return {bytes, static_cast<const BmpHeader*>(file)->fileSize};
}

EFI_STATUS BmpToBltBuffer(ByteSpan file, BltBuffer& picture) {
  const auto header = LoadAt<BmpHeader>(file);
  if (!HasBmpSignature(file) || !header || !IsDecodable(*header, file.size())) return EFI_UNSUPPORTED;

  const BmpView bitmap(file, *header);
  if (!bitmap.ColorTableIsComplete()) return EFI_UNSUPPORTED;
  if (const EFI_STATUS status = picture.Reserve(header->width, header->height); EFI_ERROR(status)) return status;
  for (size_t y = 0; y < picture.height; ++y) bitmap.DecodeRow(y, picture.Row(y));
  return EFI_SUCCESS;
}

Buffer BltBufferToBmp(const BltBuffer& picture, size_t minimumSize) {
  BmpHeader header{.width = picture.width, .height = picture.height, .bitsPerPixel = kTrueColorBits};
  header.imageSize = static_cast<uint32_t>(header.RowSize() * header.height);
  header.fileSize = header.pixelOffset + header.imageSize;

  Buffer file = Buffer::Allocate(std::max(size_t{header.fileSize}, minimumSize));
  if (!file) return file;
  StoreAt(file, 0, header);
  for (size_t y = 0; y < picture.height; ++y) {
    uint8_t* out = file.data() + header.pixelOffset + (picture.height - 1 - y) * header.RowSize();
    for (const BltPixel& pixel : picture.Row(y)) {
      *out++ = pixel.Blue;
      *out++ = pixel.Green;
      *out++ = pixel.Red;
    }
  }
  return file;
}

}  // namespace orvo
