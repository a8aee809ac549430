// Finds the frame header, the tables and the coded data of a JPEG file.
#include "base/image/jpeg_markers.h"

#include <algorithm>

namespace orvo::jpeg {
namespace {

constexpr size_t kMarkerSize = 2;
constexpr size_t kLengthSize = 2;
constexpr size_t kScanHeaderSize = 10;  // The component count, three selector pairs and three bytes of progression.
constexpr uint8_t kJfifMark[] = {'J', 'F', 'I', 'F', 0};

// Notes a segment that the decoder needs. False when the file has more tables than three components can use.
bool Record(Segments& segments, uint8_t marker, ByteSpan payload) {
  if (marker == kBaselineFrame) segments.frame = payload;
  if (marker == kStartOfScan) segments.entropyData = Skip(payload, kScanHeaderSize);
  if (marker == kHuffmanTables) segments.huffmanTables.push_back(payload);
  if (marker == kQuantizationTables) segments.quantizationTables.push_back(payload);
  return segments.huffmanTables.size() <= kHuffmanTableCount &&
         segments.quantizationTables.size() <= kQuantizationTableCount;
}

// Other frame types, arithmetic coding, hierarchical mode and the reserved codes are not accepted.
bool IsBaselineMarker(uint8_t marker) {
  return marker == kBaselineFrame || marker == kHuffmanTables || marker == kRestartInterval ||
         (marker >= kFirstRestart && marker <= kQuantizationTables) ||
         (marker >= kFirstApplication && marker != kMarkerPrefix);
}

bool HasJfifMark(ByteSpan payload) {
  return payload.size() >= sizeof kJfifMark && std::equal(std::begin(kJfifMark), std::end(kJfifMark), payload.begin());
}

}  // namespace

std::optional<Segments> WalkSegments(ByteSpan file) {
  Segments segments;
  for (ByteSpan rest = file; rest.size() >= kMarkerSize + kLengthSize;) {
    const uint8_t marker = rest[1];
    if (rest[0] != kMarkerPrefix || !IsBaselineMarker(marker) || marker == kEndOfImage) break;
    rest = Skip(rest, kMarkerSize);
    if (marker == kStartOfImage) continue;

    const ByteSpan payload = Skip(rest, kLengthSize);
    if (!Record(segments, marker, payload)) break;
    if (marker == kStartOfScan) return segments;
    if (marker == kRestartInterval) segments.restartInterval = BigEndian16(payload);
    if (marker == kFirstApplication && HasJfifMark(payload)) segments.isJfif = true;
    rest = Skip(rest, BigEndian16(rest));
  }
  return std::nullopt;
}

}  // namespace orvo::jpeg
