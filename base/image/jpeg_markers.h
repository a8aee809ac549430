// Finds the segments of a JPEG file (ITU-T T.81, annex B).
#pragma once

#include <optional>
#include <vector>

#include "base/bytes.h"

namespace orvo::jpeg {

enum Marker : uint8_t {
  kStuffedZero = 0x00,
  kBaselineFrame = 0xC0,
  kHuffmanTables = 0xC4,
  kFirstRestart = 0xD0,
  kLastRestart = 0xD7,
  kStartOfImage = 0xD8,
  kEndOfImage = 0xD9,
  kStartOfScan = 0xDA,
  kQuantizationTables = 0xDB,
  kRestartInterval = 0xDD,
  kFirstApplication = 0xE0,
  kMarkerPrefix = 0xFF,
};

// Where things start. Each span runs to the end of the file, so whoever reads one checks its size.
struct Segments {
  ByteSpan frame;
  ByteSpan entropyData;
  std::vector<ByteSpan> quantizationTables;
  std::vector<ByteSpan> huffmanTables;
  uint16_t restartInterval = 0;
  bool isJfif = false;  // An APP0 segment carries the JFIF mark (ECMA TR/98).
};

inline constexpr size_t kQuantizationTableCount = 2;
inline constexpr size_t kHuffmanTableCount = 4;

// From the start-of-image marker to the first scan, by the segments' lengths, so that what an application segment
// holds (an EXIF thumbnail is a whole JPEG file) is never taken for the picture's own markers.
std::optional<Segments> WalkSegments(ByteSpan file);

inline ByteSpan Skip(ByteSpan bytes, size_t count) { return count < bytes.size() ? bytes.subspan(count) : ByteSpan{}; }
inline uint16_t BigEndian16(ByteSpan bytes) { return ByteReader(bytes).BigU16(); }

}  // namespace orvo::jpeg
