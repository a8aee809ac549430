// Reads the headers and tables of a JPEG file.
#include "base/image/jpeg_markers.h"

#include <algorithm>

namespace orvo::jpeg {
namespace {

// Parses the payloads of marker segments into plain structures. The frame and scan readers give
// nothing for a bad segment, while the quantization reader writes into the caller's slots and
// reports success. Table numbers are held below kTableSlots, the size of the table arrays. The
// last two functions check an application segment's opening mark to learn how colour is coded.
constexpr uint8_t kJfifMark[] = {'J', 'F', 'I', 'F', 0};
constexpr uint8_t kAdobeMark[] = {'A', 'd', 'o', 'b', 'e'};
constexpr size_t kAdobeTransformOffset = 11;  // After the mark, the version and two words of flags.

bool StartsWith(ByteSpan payload, ByteSpan mark) {
  // The size goes first: std::equal would read past the end of a payload shorter than the mark.
  return payload.size() >= mark.size() && std::equal(mark.begin(), mark.end(), payload.begin());
}

bool InRange(uint8_t value, uint8_t least, uint8_t most) { return value >= least && value <= most; }

}  // namespace

std::optional<FrameHeader> ReadFrameHeader(uint8_t marker, ByteSpan payload) {
  ByteReader reader(payload);
  FrameHeader frame{.marker = marker};
  frame.precision = reader.U8();
  frame.height = reader.BigU16();
  frame.width = reader.BigU16();
  frame.componentCount = reader.U8();
  for (size_t i = 0; i < frame.componentCount; ++i) {
    FrameComponent component{.id = reader.U8()};
    // One byte holds both factors: 0x21 means 2 horizontally and 1 vertically.
    const uint8_t sampling = reader.U8();
    component.horizontal = sampling >> 4;
    component.vertical = sampling & 0xF;
    component.quantizationTable = reader.U8();
    if (!InRange(component.horizontal, 1, kMostSampling) || !InRange(component.vertical, 1, kMostSampling) ||
        component.quantizationTable >= kTableSlots) {
      return std::nullopt;
    }
    // Components past the fourth are still read and range-checked but not stored, as the array has
    // no room for them.
    if (i < kMostComponents) frame.components[i] = component;
  }
  if (!reader.Ok() || frame.componentCount == 0) return std::nullopt;
  return frame;
}

std::optional<ScanHeader> ReadScanHeader(ByteSpan payload) {
  ByteReader reader(payload);
  ScanHeader scan{.componentCount = reader.U8()};
  // Refused before the loop, which indexes the array of four without a further check.
  if (scan.componentCount == 0 || scan.componentCount > kMostComponents) return std::nullopt;
  for (size_t i = 0; i < scan.componentCount; ++i) {
    scan.components[i].id = reader.U8();
    const uint8_t tables = reader.U8();
    scan.components[i].dcTable = tables >> 4;
    scan.components[i].acTable = tables & 0xF;
    if (scan.components[i].dcTable >= kTableSlots || scan.components[i].acTable >= kTableSlots) return std::nullopt;
  }
  scan.spectralStart = reader.U8();
  scan.spectralEnd = reader.U8();
  scan.approximation = reader.U8();
  if (!reader.Ok()) return std::nullopt;
  return scan;
}

bool ReadQuantizationTables(ByteSpan payload, QuantizationTables& tables) {
  ByteReader reader(payload);
  while (!reader.AtEnd()) {
    const uint8_t header = reader.U8();
    const bool wide = header >> 4;  // Pq: 16-bit steps
    const size_t slot = header & 0xF;
    if (header >> 4 > 1 || slot >= kTableSlots) return false;
    // Filled apart from the slot, so that a table cut short does not replace the one there; tables
    // before it in the segment stay stored.
    QuantizationTable table;
    for (uint16_t& step : table) step = wide ? reader.BigU16() : reader.U8();
    if (!reader.Ok()) return false;
    tables[slot] = table;
  }
  return true;
}

std::optional<ColorTransform> ReadAdobeTransform(ByteSpan payload) {
  // The flag sits at offset 11, so the payload needs at least 12 bytes.
  if (!StartsWith(payload, kAdobeMark) || payload.size() <= kAdobeTransformOffset) return std::nullopt;
  return payload[kAdobeTransformOffset] == 0 ? ColorTransform::None : ColorTransform::YCbCr;
}

bool HasJfifMark(ByteSpan payload) { return StartsWith(payload, kJfifMark); }

}  // namespace orvo::jpeg
