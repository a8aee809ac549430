// The Huffman stage of the JPEG decoder (ITU-T T.81, annexes C and F.2.2).
#pragma once

#include <array>
#include <optional>

#include "base/bytes.h"

namespace orvo::jpeg {

inline constexpr size_t kBlockSide = 8;
inline constexpr size_t kBlockSize = kBlockSide * kBlockSide;
using Block = std::array<int16_t, kBlockSize>;

// Hands out the coded data bit by bit. Past the end it gives zeros and counts as failed.
class BitReader {
 public:
  explicit BitReader(ByteSpan data) : data_(data) {}

  unsigned Bit() {
    if (bitsLeft_ == 0) Refill();
    return (current_ >> --bitsLeft_) & 1u;
  }
  // A coefficient of `size` bits (RECEIVE and EXTEND).
  int Coefficient(unsigned size);
  // Steps over a restart marker, if one comes next.
  bool SkipRestartMarker();

  void Fail() { failed_ = true; }
  bool Failed() const { return failed_; }

 private:
  void Refill();
  uint8_t NextByte();

  ByteSpan data_;
  size_t position_ = 0;
  uint8_t current_ = 0;
  unsigned bitsLeft_ = 0;
  bool failed_ = false;
};

class HuffmanTable {
 public:
  // From a table definition: the class and id byte, the number of codes of each length, then their symbols.
  static std::optional<HuffmanTable> Parse(ByteSpan definition);

  size_t DefinitionSize() const { return kHeaderSize + symbols_.size(); }
  // Fails the reader when its next 16 bits begin with no code.
  uint8_t Decode(BitReader& bits) const;

 private:
  static constexpr size_t kLongestCode = 16;
  static constexpr size_t kHeaderSize = 1 + kLongestCode;

  HuffmanTable(ByteSpan counts, ByteSpan symbols) : counts_(counts), symbols_(symbols) {}

  ByteSpan counts_;
  ByteSpan symbols_;
};

// The coefficients of the next block in zigzag order; the first is the difference from the block before.
Block DecodeCoefficients(BitReader& bits, const HuffmanTable& dc, const HuffmanTable& ac);

}  // namespace orvo::jpeg
