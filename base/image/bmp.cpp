// The headers of Windows and OS/2 bitmaps, and the encoder.
#include "base/image/bmp.h"

#include <algorithm>

namespace orvo {
namespace {

// The header sizes that have a name. OS/2 2.x headers take any size from 16 to 64 bytes.
enum InfoSize : uint32_t {
  kCoreInfo = 12,  // OS/2 1.x: 16-bit sides, three-byte colour entries.
  kShortestOs2Info = 16,
  kWindowsInfo = 40,  // BITMAPINFOHEADER
  kV2Info = 52,       // with the colour masks
  kV3Info = 56,       // with the alpha mask too
  kLongestOs2Info = 64,
};

constexpr size_t kCoreColorEntrySize = 3;
constexpr size_t kColorEntrySize = 4;
constexpr uint16_t kMostIndexedBits = 8;
constexpr uint16_t kTrueColorBits = 24;

// The size of the header decides the meaning of what follows.
struct [[gnu::packed]] CoreInfo {
  uint32_t infoSize;
  uint16_t width;
  uint16_t height;
  uint16_t planes;
  uint16_t bitsPerPixel;
};
static_assert(sizeof(CoreInfo) == kCoreInfo);

// A BITMAPINFOHEADER and the masks of its later versions. A shorter OS/2 header reads as this with zeros behind it.
struct [[gnu::packed]] WindowsInfo {
  uint32_t infoSize;
  int32_t width;
  int32_t height;
  uint16_t planes;
  uint16_t bitsPerPixel;
  uint32_t compression;
  uint32_t imageSize;
  int32_t pixelsPerMetreX;
  int32_t pixelsPerMetreY;
  uint32_t colorsUsed;
  uint32_t colorsImportant;
  BmpMasks masks;  // In the header from version 2 on (the alpha mask from version 3); after a plain one, when used.
};
static_assert(offsetof(WindowsInfo, compression) == 16 && offsetof(WindowsInfo, masks) == kWindowsInfo &&
              sizeof(WindowsInfo) == kV3Info);

bool UsesMasks(BmpCompression compression) {
  return compression == BmpCompression::BitFields || compression == BmpCompression::AlphaBitFields;
}

// The masks of a plain header stand between it and the colour table: three, or four with the alpha mask.
size_t MasksAfterHeader(const WindowsInfo& info, BmpCompression compression) {
  if (info.infoSize != kWindowsInfo || !UsesMasks(compression)) return 0;
  return (compression == BmpCompression::AlphaBitFields ? 4 : 3) * sizeof(uint32_t);
}

std::optional<WindowsInfo> ReadInfo(ByteSpan file, uint32_t infoSize) {
  WindowsInfo info{};
  const std::optional<ByteSpan> bytes = Slice(file, kBmpFileHeaderSize, infoSize);
  if (!bytes) return std::nullopt;
  if (infoSize == kCoreInfo) {
    const auto core = *LoadAt<CoreInfo>(*bytes);
    info = {.infoSize = infoSize, .width = core.width, .height = core.height, .bitsPerPixel = core.bitsPerPixel};
    return info;
  }
  std::memcpy(&info, bytes->data(), std::min<size_t>(infoSize, sizeof info));
  return info;
}

}  // namespace

bool BmpLayout::IsOs2() const {
  return infoSize == kCoreInfo ||
         (infoSize <= kLongestOs2Info && infoSize != kWindowsInfo && infoSize != kV2Info && infoSize != kV3Info);
}

bool HasBmpSignature(ByteSpan file) { return file.size() >= 2 && file[0] == 'B' && file[1] == 'M'; }

std::optional<BmpLayout> ReadBmpLayout(ByteSpan file) {
  const std::optional<uint32_t> infoSize = LoadAt<uint32_t>(file, kBmpFileHeaderSize);
  if (!HasBmpSignature(file) || !infoSize || (*infoSize != kCoreInfo && *infoSize < kShortestOs2Info)) {
    return std::nullopt;
  }
  const std::optional<WindowsInfo> info = ReadInfo(file, *infoSize);
  const uint32_t pixelOffset = LoadAt<uint32_t>(file, offsetof(BmpHeader, pixelOffset)).value_or(0);
  if (!info || info->width < 0 || info->height == INT32_MIN || pixelOffset > file.size()) return std::nullopt;

  BmpLayout layout{
      .infoSize = *infoSize,
      .width = static_cast<uint32_t>(info->width),
      .height = static_cast<uint32_t>(info->height < 0 ? -info->height : info->height),
      .topDown = info->height < 0,
      .bitsPerPixel = info->bitsPerPixel,
      .compression = static_cast<BmpCompression>(info->compression),
      .pixels = file.subspan(pixelOffset),
  };
  const size_t masksAfter = MasksAfterHeader(*info, layout.compression);
  const size_t tableStart = kBmpFileHeaderSize + *infoSize + masksAfter;
  if (tableStart > pixelOffset) return std::nullopt;
  if (UsesMasks(layout.compression) && !layout.IsOs2()) {
    layout.masks = info->masks;
    if (masksAfter)
      CopyBytes(AsMutableBytes(layout.masks), file.subspan(kBmpFileHeaderSize + kWindowsInfo, masksAfter));
    layout.hasMasks = true;
  }
  if (layout.bitsPerPixel <= kMostIndexedBits) {
    layout.colorEntrySize = *infoSize == kCoreInfo ? kCoreColorEntrySize : kColorEntrySize;
    const size_t possible = size_t{1} << layout.bitsPerPixel;
    const size_t named = info->colorsUsed && info->colorsUsed < possible ? info->colorsUsed : possible;
    const size_t room = (pixelOffset - tableStart) / layout.colorEntrySize;
    layout.colorTable = file.subspan(tableStart, std::min(named, room) * layout.colorEntrySize);
  }
  return layout;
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
