// The JPEG decoder proper: walks the marker segments in the order of T.81 B.2 (tables and other segments, the
// frame header, then scans, each with the tables in force when it starts) and decodes every scan into one plane of
// samples per component. A file whose first scan holds every component (most files) needs only one row of units at
// a time, which becomes pixels as soon as it is decoded; the planes of other files become pixels at the end.
#include "base/image/jpeg.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

#include "base/image/jpeg_entropy.h"
#include "base/image/jpeg_markers.h"
#include "base/image/jpeg_transform.h"

namespace orvo {
namespace jpeg {
namespace {

constexpr size_t kMarkerSize = 2;
constexpr size_t kLengthSize = 2;
constexpr size_t kMostBlocksPerUnit = 10;  // In an interleaved scan (B.2.3).
constexpr uint8_t kLongestDcSize = 15;

// Where each coefficient of the zigzag sequence stands in the block (figure A.6).
constexpr uint8_t kNaturalOrder[kBlockSize] = {
    0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,   //
    12, 19, 26, 33, 40, 48, 41, 34, 27, 20, 13, 6,  7,  14, 21, 28,  //
    35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23, 30, 37, 44, 51,  //
    58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63,
};

// The reasons for a refusal, as the debug log shows them.
constexpr AsciiView kDamaged = "damaged marker segments";
constexpr AsciiView kDamagedData = "damaged coded data";
constexpr AsciiView kEndsEarly = "the file ends early";
constexpr AsciiView kMissingTable = "a scan uses a table that is not defined";

// A refusal reason, or none.
using Outcome = AsciiView;
constexpr Outcome kDone{};

Outcome RefusedFrame(uint8_t marker) {
  switch (marker) {
    case kProgressiveFrame: return "progressive JPEG (SOF2)";
    case kLosslessFrame: return "lossless JPEG (SOF3)";
    case kArithmeticFrame + 1: return "progressive arithmetic-coded JPEG";
    case kArithmeticFrame + 2: return "lossless arithmetic-coded JPEG";
    default: break;
  }
  if (marker >= kHierarchicalFrame && marker <= kLastHuffmanFrame) return "hierarchical JPEG";
  if (marker >= kArithmeticFrame) return "arithmetic-coded JPEG";
  return "an unknown JPEG process";
}

struct Component {
  FrameComponent frame;
  size_t samplesAcross = 0;  // ceil(X × Hi / Hmax), A.1.1
  size_t samplesDown = 0;
  size_t stride = 0;     // The plane is padded to whole units of the interleaved order.
  size_t blockRows = 0;  // Those of the whole plane, or of one row of units.
  Buffer plane;
  bool coded = false;
  QuantizationTable quantization{};

  uint8_t* BlockAt(size_t blockRow, size_t blockColumn) {
    return plane.data() + (blockRow % blockRows * stride + blockColumn) * kBlockSide;
  }
  const uint8_t* SampleRow(size_t row) const { return plane.data() + row % (blockRows * kBlockSide) * stride; }
};

// One component of a scan, with what decoding it takes.
struct ScanPart {
  Component* component;
  const HuffmanTable* dc;
  const HuffmanTable* ac;
  int16_t predictor = 0;  // Kept to 16 bits, as T.81's DC differences are (F.1.2.1).
};

class Decoder {
 public:
  explicit Decoder(ByteSpan file) : file_(file) {}

  EFI_STATUS Run(BltBuffer& picture, AsciiView& why);

 private:
  Outcome Segment(uint8_t marker, ByteSpan payload, size_t& next);
  Outcome Frame(uint8_t marker, ByteSpan payload);
  Outcome Scan(ByteSpan header, size_t& next);
  Outcome DecodeScan(std::span<ScanPart> parts, ByteSpan coded);
  bool DecodeBlock(BitReader& bits, ScanPart& part, uint8_t* out);
  bool AllocatePlanes(bool oneRowOfUnits);
  void ConvertRows(size_t first, size_t end);
  ColorTransform ChooseTransform() const;
  size_t EndOfCodedData(size_t start) const;

  ByteSpan file_;
  std::optional<FrameHeader> frame_;
  std::array<Component, kMostComponents> components_;
  size_t unitsAcross_ = 0;
  size_t unitsDown_ = 0;
  uint8_t mostAcross_ = 1;  // Hmax
  uint8_t mostDown_ = 1;    // Vmax
  QuantizationTables quantization_;
  HuffmanTables dc_;
  HuffmanTables ac_;
  uint16_t restartInterval_ = 0;
  bool jfif_ = false;
  std::optional<ColorTransform> adobe_;
  BltBuffer* picture_ = nullptr;
  bool planesReady_ = false;
  bool rowByRow_ = false;
  Buffer scratch_;  // Rows of components that cover fewer pixels than the picture, spread over every pixel.
  EFI_STATUS memoryStatus_ = EFI_SUCCESS;
  Coefficients coefficients_{};
};

EFI_STATUS Decoder::Run(BltBuffer& picture, AsciiView& why) {
  picture_ = &picture;
  size_t position = kMarkerSize;  // after SOI
  for (;;) {
    if (position >= file_.size()) {
      why = frame_ ? kEndsEarly : kDamaged;
      break;
    }
    if (file_[position] != kMarkerPrefix) {
      why = kDamaged;
      break;
    }
    while (position < file_.size() && file_[position] == kMarkerPrefix) ++position;  // fill bytes (B.1.1.2)
    if (position >= file_.size()) continue;
    const uint8_t marker = file_[position++];
    if (marker == kEndOfImage) {
      why = frame_ ? kDone : kDamaged;
      break;
    }
    // Markers that stand alone (B.1.1.3): restart markers out of place, TEM; the rest have a length.
    if ((marker >= kFirstRestart && marker <= kLastRestart) || marker == 0x01) continue;
    ByteReader lengthField(file_.subspan(position));
    const size_t length = lengthField.BigU16();
    if (!lengthField.Ok() || length < kLengthSize || !Fits(position, length, file_.size())) {
      why = kEndsEarly;
      break;
    }
    const ByteSpan payload = file_.subspan(position + kLengthSize, length - kLengthSize);
    size_t next = position + length;
    why = Segment(marker, payload, next);
    if (!why.empty()) break;
    position = next;
  }
  if (why.empty()) {
    const bool allCoded = std::all_of(components_.begin(), components_.begin() + frame_->componentCount,
                                      [](const Component& component) { return component.coded; });
    if (!allCoded) why = "a component is in no scan";
  }
  if (!why.empty()) return EFI_ERROR(memoryStatus_) ? memoryStatus_ : EFI_UNSUPPORTED;
  if (!rowByRow_) ConvertRows(0, frame_->height);
  return EFI_SUCCESS;
}

Outcome Decoder::Segment(uint8_t marker, ByteSpan payload, size_t& next) {
  switch (marker) {
    case kBaselineFrame:
    case kExtendedFrame: return Frame(marker, payload);
    case kHuffmanTables: return ReadHuffmanTables(payload, dc_, ac_) ? kDone : kDamaged;
    case kQuantizationTables: return ReadQuantizationTables(payload, quantization_) ? kDone : kDamaged;
    case kRestartInterval:
      if (payload.size() != sizeof restartInterval_) return kDamaged;
      restartInterval_ = ByteReader(payload).BigU16();
      return kDone;
    case kStartOfScan: return Scan(payload, next);
    case kArithmeticTables: return "arithmetic-coded JPEG";
    case kFirstApplication: jfif_ |= HasJfifMark(payload); return kDone;
    case kAdobeApplication:
      if (const auto transform = ReadAdobeTransform(payload)) adobe_ = transform;
      return kDone;
    case kStartOfImage: return kDamaged;
    default: break;
  }
  const bool isFrame = marker >= kProgressiveFrame && marker <= kLastFrame && marker != kHuffmanTables &&
                       marker != kExtension && marker != kArithmeticTables;
  if (isFrame) return RefusedFrame(marker);
  if (marker == kHierarchicalProgression || marker == kExpandReference) return "hierarchical JPEG";
  return kDone;  // DNL with the height known, APPn, COM, JPGn: nothing to do
}

Outcome Decoder::Frame(uint8_t marker, ByteSpan payload) {
  if (frame_) return kDamaged;  // One frame in a sequential file.
  frame_ = ReadFrameHeader(marker, payload);
  if (!frame_) return kDamaged;
  if (frame_->precision == 12) return "12-bit samples";
  if (frame_->precision != 8) return kDamaged;
  if (frame_->componentCount == 4) return "four components (CMYK or YCCK)";
  if (frame_->componentCount != 1 && frame_->componentCount != 3) return "neither one nor three components";
  if (frame_->height == 0) return "height left to a DNL segment";
  if (frame_->width == 0) return kDamaged;

  const auto used = std::span(frame_->components).first(frame_->componentCount);
  for (const FrameComponent& component : used) {
    mostAcross_ = std::max(mostAcross_, component.horizontal);
    mostDown_ = std::max(mostDown_, component.vertical);
    if (std::count_if(used.begin(), used.end(),
                      [&](const FrameComponent& other) { return other.id == component.id; }) != 1)
      return kDamaged;
  }
  unitsAcross_ = (frame_->width + kBlockSide * mostAcross_ - 1) / (kBlockSide * mostAcross_);
  unitsDown_ = (frame_->height + kBlockSide * mostDown_ - 1) / (kBlockSide * mostDown_);

  // Every block takes two bits at the least, so a small file cannot claim a large picture and take memory for it.
  size_t blocks = 0;
  for (const FrameComponent& component : used) blocks += size_t{component.horizontal} * component.vertical;
  constexpr size_t kMostBlocksPerByte = 4;
  if (blocks * unitsAcross_ * unitsDown_ > file_.size() * kMostBlocksPerByte) return kEndsEarly;

  memoryStatus_ = picture_->Reserve(frame_->width, frame_->height, BltBuffer::Fill::WrittenByCaller);
  if (EFI_ERROR(memoryStatus_)) return "larger than the picture may be, or no memory";
  for (size_t i = 0; i < used.size(); ++i) {
    Component& component = components_[i];
    component.frame = used[i];
    component.samplesAcross = (size_t{frame_->width} * used[i].horizontal + mostAcross_ - 1) / mostAcross_;
    component.samplesDown = (size_t{frame_->height} * used[i].vertical + mostDown_ - 1) / mostDown_;
    component.stride = unitsAcross_ * used[i].horizontal * kBlockSide;
  }
  return kDone;
}

// Every sample that the conversion reads is decoded first, so the planes need not be cleared.
bool Decoder::AllocatePlanes(bool oneRowOfUnits) {
  planesReady_ = true;
  rowByRow_ = oneRowOfUnits;
  const size_t count = frame_->componentCount;
  for (size_t i = 0; i < count; ++i) {
    Component& component = components_[i];
    // A lone component's scan codes block by block, whatever its sampling factors (A.2.2).
    const size_t unitRows = count == 1 ? 1 : component.frame.vertical;
    component.blockRows = oneRowOfUnits ? unitRows : unitsDown_ * component.frame.vertical;
    component.plane = Buffer::AllocateUninitialized(component.stride * component.blockRows * kBlockSide);
    if (!component.plane) return false;
  }
  scratch_ = Buffer::AllocateUninitialized(size_t{frame_->width} * count);
  return static_cast<bool>(scratch_);
}

// The entropy-coded segment runs to the first marker that is not a restart marker (B.1.1.5, B.2.5). Most of it
// holds no FF, which eight bytes at a time pass over.
size_t Decoder::EndOfCodedData(size_t start) const {
  constexpr uint64_t kLowBits = 0x0101010101010101, kHighBits = 0x8080808080808080;
  for (size_t i = start; i + 1 < file_.size(); ++i) {
    uint64_t word = 0;
    if (i + sizeof word <= file_.size()) {
      std::memcpy(&word, &file_[i], sizeof word);
      if (((~word - kLowBits) & word & kHighBits) == 0) {
        i += sizeof word - 1;
        continue;
      }
    }
    if (file_[i] != kMarkerPrefix) continue;
    const uint8_t code = file_[i + 1];
    if (code != kStuffedZero && (code < kFirstRestart || code > kLastRestart)) return i;
    ++i;
  }
  return file_.size();
}

Outcome Decoder::Scan(ByteSpan header, size_t& next) {
  if (!frame_) return kDamaged;
  const std::optional<ScanHeader> scan = ReadScanHeader(header);
  constexpr uint8_t kLastCoefficient = kBlockSize - 1;
  if (!scan || scan->spectralStart != 0 || scan->spectralEnd != kLastCoefficient || scan->approximation != 0)
    return kDamaged;

  std::array<ScanPart, kMostComponents> parts{};
  size_t blocksPerUnit = 0;
  for (size_t i = 0; i < scan->componentCount; ++i) {
    const ScanComponent& selector = scan->components[i];
    const auto end = components_.begin() + frame_->componentCount;
    const auto found = std::find_if(components_.begin(), end,
                                    [&](const Component& component) { return component.frame.id == selector.id; });
    if (found == end || found->coded) return kDamaged;
    const auto& steps = quantization_[found->frame.quantizationTable];
    if (!steps || !dc_[selector.dcTable] || !ac_[selector.acTable]) return kMissingTable;
    found->quantization = *steps;  // The table in force when the component's scan starts.
    found->coded = true;
    parts[i] = {.component = &*found, .dc = &*dc_[selector.dcTable], .ac = &*ac_[selector.acTable]};
    blocksPerUnit += size_t{found->frame.horizontal} * found->frame.vertical;
  }
  if (scan->componentCount > 1 && blocksPerUnit > kMostBlocksPerUnit) return kDamaged;
  if (!planesReady_ && !AllocatePlanes(scan->componentCount == frame_->componentCount)) {
    memoryStatus_ = EFI_OUT_OF_RESOURCES;
    return "no memory";
  }

  const size_t start = static_cast<size_t>(header.data() + header.size() - file_.data());
  next = EndOfCodedData(start);
  return DecodeScan(std::span(parts).first(scan->componentCount), file_.subspan(start, next - start));
}

// A scan of one component codes its blocks row by row over the component's own extent; an interleaved scan codes
// units of Hi × Vi blocks of each component in turn (A.2).
Outcome Decoder::DecodeScan(std::span<ScanPart> parts, ByteSpan coded) {
  BitReader bits(coded);
  const bool interleaved = parts.size() > 1;
  Component& single = *parts[0].component;
  const size_t across = interleaved ? unitsAcross_ : (single.samplesAcross + kBlockSide - 1) / kBlockSide;
  const size_t down = interleaved ? unitsDown_ : (single.samplesDown + kBlockSide - 1) / kBlockSide;

  size_t untilRestart = restartInterval_;
  for (size_t row = 0; row < down; ++row) {
    // Where this row of units begins in each plane; a block's place then takes no division.
    uint8_t* rowStart[kMostComponents];
    for (size_t i = 0; i < parts.size(); ++i) {
      Component& component = *parts[i].component;
      rowStart[i] = component.BlockAt(row * (interleaved ? component.frame.vertical : 1), 0);
    }
    for (size_t column = 0; column < across; ++column) {
      if (restartInterval_ != 0 && untilRestart-- == 0) {
        if (!bits.Restart()) return kEndsEarly;
        for (ScanPart& part : parts) part.predictor = 0;
        untilRestart = restartInterval_ - 1;
      }
      if (!interleaved) {
        if (!DecodeBlock(bits, parts[0], rowStart[0] + column * kBlockSide)) return kDamagedData;
        continue;
      }
      for (size_t i = 0; i < parts.size(); ++i) {
        ScanPart& part = parts[i];
        const FrameComponent& sampling = part.component->frame;
        const size_t blockRowSize = part.component->stride * kBlockSide;
        uint8_t* unit = rowStart[i] + column * sampling.horizontal * kBlockSide;
        for (size_t v = 0; v < sampling.vertical; ++v, unit += blockRowSize) {
          for (size_t h = 0; h < sampling.horizontal; ++h) {
            if (!DecodeBlock(bits, part, unit + h * kBlockSide)) return kDamagedData;
          }
        }
      }
    }
    if (!bits.InData()) return kEndsEarly;
    if (rowByRow_) {
      const size_t rows = interleaved ? kBlockSide * mostDown_ : kBlockSide;
      ConvertRows(row * rows, std::min<size_t>((row + 1) * rows, frame_->height));
    }
  }
  return kDone;
}

int16_t Dequantize(int value, uint16_t step) {
  return static_cast<int16_t>(std::clamp(value * static_cast<int32_t>(step), -kMostCoefficient, kMostCoefficient));
}

// F.2.2: the DC difference, then run and size pairs up to the end of the block.
bool Decoder::DecodeBlock(BitReader& bits, ScanPart& part, uint8_t* out) {
  BitReader reader = bits;  // A copy of its own, which the compiler keeps in registers.
  const QuantizationTable& steps = part.component->quantization;
  reader.Fill();
  const uint16_t dcCode = part.dc->Decode(reader.Peek16());
  const uint8_t dcSize = static_cast<uint8_t>(dcCode);
  if (dcCode == 0 || dcSize > kLongestDcSize) return false;
  reader.Drop(dcCode >> HuffmanTable::kLengthShift);
  part.predictor = static_cast<int16_t>(part.predictor + reader.Coefficient(dcSize));

  constexpr uint8_t kZeroRun = 0xF0;  // ZRL: sixteen zeros
  const HuffmanTable& ac = *part.ac;
  bool hasAc = false;
  for (size_t k = 1; k < kBlockSize; ++k) {
    reader.Fill();
    const unsigned window = reader.Peek16();
    if (const int16_t fast = ac.FastCoefficient(window)) {
      reader.Drop(fast & HuffmanTable::kFastLengthMask);
      k += (fast >> HuffmanTable::kFastRunShift) & 0xF;
      if (k >= kBlockSize) break;
      coefficients_[kNaturalOrder[k]] = Dequantize(fast >> HuffmanTable::kFastValueShift, steps[k]);
      hasAc = true;
      continue;
    }
    const uint16_t code = ac.Decode(window);
    if (code == 0) return false;
    reader.Drop(code >> HuffmanTable::kLengthShift);
    const uint8_t symbol = static_cast<uint8_t>(code);
    const unsigned size = symbol & 0xF;
    if (size == 0) {
      if (symbol != kZeroRun) break;  // EOB
      k += 15;
      continue;
    }
    k += symbol >> 4;
    const int value = reader.Coefficient(size);
    if (k >= kBlockSize) break;
    coefficients_[kNaturalOrder[k]] = Dequantize(value, steps[k]);
    hasAc = true;
  }
  bits = reader;
  const int16_t dc = Dequantize(part.predictor, steps[0]);
  const size_t stride = part.component->stride;
  if (!hasAc) {
    InverseDctOfDc(dc, out, stride);
    return true;
  }
  coefficients_[0] = dc;
  InverseDct(coefficients_, out, stride);
  return true;
}

ColorTransform Decoder::ChooseTransform() const {
  if (adobe_) return *adobe_;
  if (jfif_) return ColorTransform::YCbCr;
  const bool namedRgb =
      components_[0].frame.id == 'R' && components_[1].frame.id == 'G' && components_[2].frame.id == 'B';
  return namedRgb ? ColorTransform::None : ColorTransform::YCbCr;
}

// Upsampling repeats each sample over the pixels that it covers, as a decoder without smoothing does.
void Decoder::ConvertRows(size_t first, size_t end) {
  const size_t width = frame_->width;
  const size_t count = frame_->componentCount;
  const bool ycbcr = count == 3 && ChooseTransform() == ColorTransform::YCbCr;
  const auto covers = [&](const Component& component) { return component.frame.horizontal == mostAcross_; };
  const bool halfChroma = ycbcr && covers(components_[0]) && 2 * components_[1].frame.horizontal == mostAcross_ &&
                          2 * components_[2].frame.horizontal == mostAcross_;
  const auto sampleRow = [&](size_t i, size_t y) { return y * components_[i].frame.vertical / mostDown_; };
  for (size_t y = first; y < end; ++y) {
    const uint8_t* rows[kMostComponents];
    for (size_t i = 0; i < count; ++i) {
      const Component& component = components_[i];
      const uint8_t* row = component.SampleRow(sampleRow(i, y));
      rows[i] = row;
      if (covers(component) || (halfChroma && i > 0)) continue;
      uint8_t* full = scratch_.data() + i * width;
      for (size_t x = 0; x < width; ++x) full[x] = row[x * component.frame.horizontal / mostAcross_];
      rows[i] = full;
    }
    BltPixel* out = picture_->Row(y).data();
    if (count == 1) {
      GreyRowToPixels(rows[0], width, out);
    } else if (!ycbcr) {
      RgbRowToPixels(rows[0], rows[1], rows[2], width, out);
    } else if (halfChroma) {
      // Chroma sampled half as often down, as in 4:2:0, serves two rows at once.
      const bool pair = y + 1 < end && sampleRow(1, y + 1) == sampleRow(1, y) && sampleRow(2, y + 1) == sampleRow(2, y);
      const uint8_t* nextLuma = pair ? components_[0].SampleRow(sampleRow(0, y + 1)) : nullptr;
      YCbCrHalfRowToPixels(rows[0], nextLuma, rows[1], rows[2], width, out,
                           pair ? picture_->Row(y + 1).data() : nullptr);
      y += pair;
    } else {
      YCbCrRowToPixels(rows[0], rows[1], rows[2], width, out);
    }
  }
}

}  // namespace
}  // namespace jpeg

bool HasJpegSignature(ByteSpan file) {
  return file.size() >= 2 && file[0] == jpeg::kMarkerPrefix && file[1] == jpeg::kStartOfImage;
}

EFI_STATUS JpegToBltBuffer(ByteSpan file, BltBuffer& picture, AsciiView* why) {
  AsciiView reason = "not a JPEG file";
  EFI_STATUS status = EFI_UNSUPPORTED;
  if (HasJpegSignature(file)) {
    // Its tables take some 20 KiB, more than a firmware stack should give.
    const std::unique_ptr<jpeg::Decoder> decoder(new (std::nothrow) jpeg::Decoder(file));
    reason = "no memory";
    status = decoder ? decoder->Run(picture, reason) : EFI_OUT_OF_RESOURCES;
  }
  if (why) *why = reason;
  return status;
}

}  // namespace orvo
