// The marker segments of a JPEG file (ITU-T T.81, annex B): frame and scan headers, tables, restart intervals, and
// the JFIF (ECMA TR/98) and Adobe application segments that say how colour is coded.
#pragma once

#include <array>
#include <optional>

#include "base/bytes.h"

namespace orvo::jpeg {

enum Marker : uint8_t {
  kStuffedZero = 0x00,
  kBaselineFrame = 0xC0,      // SOF0
  kExtendedFrame = 0xC1,      // SOF1: sequential with up to four tables of each kind
  kProgressiveFrame = 0xC2,   // SOF2
  kLosslessFrame = 0xC3,      // SOF3
  kHuffmanTables = 0xC4,      // DHT
  kHierarchicalFrame = 0xC5,  // SOF5 to SOF7 are differential
  kLastHuffmanFrame = 0xC7,
  kExtension = 0xC8,         // JPG
  kArithmeticFrame = 0xC9,   // SOF9 to SOF15, less DAC at 0xCC
  kArithmeticTables = 0xCC,  // DAC
  kLastFrame = 0xCF,
  kFirstRestart = 0xD0,
  kLastRestart = 0xD7,
  kStartOfImage = 0xD8,
  kEndOfImage = 0xD9,
  kStartOfScan = 0xDA,
  kQuantizationTables = 0xDB,
  kNumberOfLines = 0xDC,  // DNL
  kRestartInterval = 0xDD,
  kHierarchicalProgression = 0xDE,  // DHP
  kExpandReference = 0xDF,          // EXP
  kFirstApplication = 0xE0,         // APP0, where JFIF puts its mark
  kAdobeApplication = 0xEE,         // APP14
  kMarkerPrefix = 0xFF,
};

inline constexpr size_t kBlockSide = 8;
inline constexpr size_t kBlockSize = kBlockSide * kBlockSide;
inline constexpr size_t kTableSlots = 4;      // Tq and Th take 0 to 3.
inline constexpr size_t kMostComponents = 4;  // In a frame this decoder draws, and in any scan (Ns).
inline constexpr size_t kMostSampling = 4;    // Hi and Vi take 1 to 4.

struct FrameComponent {
  uint8_t id = 0;
  uint8_t horizontal = 1;  // Hi
  uint8_t vertical = 1;    // Vi
  uint8_t quantizationTable = 0;
};

struct FrameHeader {
  uint8_t marker = 0;
  uint8_t precision = 0;
  uint16_t height = 0;  // 0 when a DNL segment after the first scan gives it.
  uint16_t width = 0;
  size_t componentCount = 0;  // Nf, as the frame gives it; only the first kMostComponents are kept.
  std::array<FrameComponent, kMostComponents> components{};
};

struct ScanComponent {
  uint8_t id = 0;
  uint8_t dcTable = 0;  // Td
  uint8_t acTable = 0;  // Ta
};

struct ScanHeader {
  size_t componentCount = 0;
  std::array<ScanComponent, kMostComponents> components{};
  uint8_t spectralStart = 0;  // Ss
  uint8_t spectralEnd = 0;    // Se
  uint8_t approximation = 0;  // Ah and Al
};

// Nothing when the segment is cut short or holds values outside T.81's ranges.
std::optional<FrameHeader> ReadFrameHeader(uint8_t marker, ByteSpan payload);
std::optional<ScanHeader> ReadScanHeader(ByteSpan payload);

// The 64 steps of a table in zigzag order, 8 or 16 bits each.
using QuantizationTable = std::array<uint16_t, kBlockSize>;
using QuantizationTables = std::array<std::optional<QuantizationTable>, kTableSlots>;
bool ReadQuantizationTables(ByteSpan payload, QuantizationTables& tables);

// What a JFIF or Adobe segment says of the colour of three components.
enum class ColorTransform : uint8_t { Unknown, YCbCr, None };
// An Adobe segment's transform flag, or nothing when the segment is not Adobe's.
std::optional<ColorTransform> ReadAdobeTransform(ByteSpan payload);
bool HasJfifMark(ByteSpan payload);

}  // namespace orvo::jpeg
