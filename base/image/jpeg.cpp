// The JPEG decoder proper: checks the frame, collects the tables and decodes the picture unit by unit.
#include "base/image/jpeg.h"

#include <algorithm>

#include "base/image/jpeg_entropy.h"
#include "base/image/jpeg_markers.h"
#include "base/image/jpeg_transform.h"

namespace orvo {
namespace jpeg {
namespace {

struct Frame {
  uint32_t width;
  uint32_t height;
  size_t lumaScale;  // Luma blocks along each side of a minimum coded unit: 1 or 2.

  size_t UnitSide() const { return lumaScale * kBlockSide; }
  size_t UnitsAlong(size_t pixels) const { return (pixels + UnitSide() - 1) / UnitSide(); }
  size_t BlockCount() const { return UnitsAlong(width) * UnitsAlong(height) * (lumaScale * lumaScale + 2); }
};

std::optional<Frame> ParseFrame(ByteSpan bytes) {
  struct Header {
    uint8_t precision;
    uint8_t height[2];
    uint8_t width[2];
    uint8_t componentCount;
    struct {
      uint8_t id;
      uint8_t sampling;
      uint8_t quantizationTable;
    } y, cb, cr;
  };
  constexpr uint8_t kOneByOne = 0x11;
  constexpr uint8_t kTwoByTwo = 0x22;

  const Header header = ByteReader(bytes).Read<Header>();
  if (header.precision != 8 || header.componentCount != 3) return std::nullopt;
  if (header.cb.sampling != kOneByOne || header.cr.sampling != kOneByOne) return std::nullopt;
  if (header.y.sampling != kOneByOne && header.y.sampling != kTwoByTwo) return std::nullopt;
  return Frame{BigEndian16(header.width), BigEndian16(header.height), header.y.sampling == kTwoByTwo ? 2u : 1u};
}

// Luma always uses the tables with id 0 and chroma those with id 1, whatever the headers select.
struct Tables {
  ByteSpan quantization;
  std::optional<HuffmanTable> dc;
  std::optional<HuffmanTable> ac;

  bool IsComplete() const { return !quantization.empty() && dc && ac; }
};
using TableSets = std::array<Tables, 2>;

// The tables of a kind come either each in a segment of its own, or all in one.
bool InstallQuantizationTables(std::vector<ByteSpan> definitions, TableSets& sets) {
  constexpr size_t kDefinitionSize = 1 + kBlockSize;
  if (definitions.size() == 1) definitions.push_back(Skip(definitions[0], kDefinitionSize));
  for (const ByteSpan definition : definitions) {
    if (definition.size() < kDefinitionSize) return false;
    if (definition[0] < sets.size()) sets[definition[0]].quantization = definition.subspan(1, kBlockSize);
  }
  return true;
}

bool InstallHuffmanTables(std::vector<ByteSpan> definitions, TableSets& sets) {
  constexpr uint8_t kAcClass = 0x10;
  const bool allInOne = definitions.size() == 1;
  for (size_t i = 0; i < definitions.size(); ++i) {
    const ByteSpan definition = definitions[i];
    const auto table = HuffmanTable::Parse(definition);
    if (!table) return false;
    const size_t id = definition[0] & ~kAcClass;
    if (id < sets.size()) (definition[0] & kAcClass ? sets[id].ac : sets[id].dc) = table;
    if (allInOne && definitions.size() < kHuffmanTableCount) {
      definitions.push_back(Skip(definition, table->DefinitionSize()));
    }
  }
  return true;
}

class ScanDecoder {
 public:
  ScanDecoder(const Frame& frame, const TableSets& sets, const Segments& segments)
      : frame_(frame),
        bits_(segments.entropyData),
        restartInterval_(segments.restartInterval),
        y_{sets[0]},
        cb_{sets[1]},
        cr_{sets[1]} {}

  bool DecodeInto(BltBuffer& picture) {
    size_t units = 0;
    for (size_t top = 0; top < frame_.height; top += frame_.UnitSide()) {
      for (size_t left = 0; left < frame_.width; left += frame_.UnitSide()) {
        DecodeUnit(picture, left, top);
        if (bits_.Failed()) return false;
        if (restartInterval_ != 0 && ++units % restartInterval_ == 0 && bits_.SkipRestartMarker()) {
          y_.predictor = cb_.predictor = cr_.predictor = 0;
        }
      }
    }
    return true;
  }

 private:
  struct Component {
    const Tables& tables;
    int16_t predictor = 0;
  };

  Block DecodeBlock(Component& component) {
    Block coefficients = DecodeCoefficients(bits_, *component.tables.dc, *component.tables.ac);
    component.predictor = static_cast<int16_t>(component.predictor + coefficients[0]);
    coefficients[0] = component.predictor;
    return InverseDct(coefficients, component.tables.quantization);
  }

  void DecodeUnit(BltBuffer& picture, size_t left, size_t top) {
    const size_t scale = frame_.lumaScale;
    std::array<Block, 4> luma;
    for (size_t i = 0; i < scale * scale; ++i) luma[i] = DecodeBlock(y_);
    const Block cb = DecodeBlock(cb_);
    const Block cr = DecodeBlock(cr_);

    const size_t width = std::min(frame_.UnitSide(), frame_.width - left);
    const size_t height = std::min(frame_.UnitSide(), frame_.height - top);
    for (size_t y = 0; y < height; ++y) {
      const auto pixels = picture.Row(top + y).subspan(left, width);
      for (size_t x = 0; x < width; ++x) {
        const Block& block = luma[y / kBlockSide * scale + x / kBlockSide];
        const size_t chroma = y / scale * kBlockSide + x / scale;
        pixels[x] = YCbCrToPixel(block[y % kBlockSide * kBlockSide + x % kBlockSide], cb[chroma], cr[chroma]);
      }
    }
  }

  Frame frame_;
  BitReader bits_;
  uint16_t restartInterval_;
  Component y_, cb_, cr_;
};

EFI_STATUS Decode(const std::optional<Segments>& segments, BltBuffer& picture) {
  if (!segments) return EFI_UNSUPPORTED;
  const auto frame = ParseFrame(segments->frame);
  TableSets sets;
  if (!frame || !InstallQuantizationTables(segments->quantizationTables, sets) ||
      !InstallHuffmanTables(segments->huffmanTables, sets) || !sets[0].IsComplete() || !sets[1].IsComplete()) {
    return EFI_UNSUPPORTED;
  }

  // A block takes two codes at the least. This keeps a tiny file from asking for a huge buffer.
  constexpr size_t kMostBlocksPerByte = 4;
  if (frame->BlockCount() > segments->entropyData.size() * kMostBlocksPerByte) return EFI_UNSUPPORTED;

  if (const EFI_STATUS status = picture.Reserve(frame->width, frame->height); EFI_ERROR(status)) return status;
  return ScanDecoder(*frame, sets, *segments).DecodeInto(picture) ? EFI_SUCCESS : EFI_UNSUPPORTED;
}

}  // namespace
}  // namespace jpeg

bool HasJpegSignature(ByteSpan file) {
  return file.size() >= 2 && file[0] == jpeg::kMarkerPrefix && file[1] == jpeg::kStartOfImage;
}

EFI_STATUS JpegToBltBuffer(ByteSpan file, BltBuffer& picture) {
  return HasJpegSignature(file) ? jpeg::Decode(jpeg::WalkSegments(file), picture) : EFI_UNSUPPORTED;
}

EFI_STATUS JfifToBltBuffer(ByteSpan file, BltBuffer& picture) {
  std::optional<jpeg::Segments> segments = HasJpegSignature(file) ? jpeg::WalkSegments(file) : std::nullopt;
  if (segments && (!segments->isJfif || segments->restartInterval != 0)) segments.reset();
  return jpeg::Decode(segments, picture);
}

}  // namespace orvo
