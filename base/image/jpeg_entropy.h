// The Huffman stage of the JPEG decoder (ITU-T T.81, annexes C and F.2.2).
#pragma once

#include <array>
#include <optional>

#include "base/bytes.h"
#include "base/image/jpeg_markers.h"

namespace orvo::jpeg {

// Hands out the bits of one entropy-coded segment, most significant first, with the stuffed zero after each FF
// removed. At a marker (a restart marker, or the end of the segment) it gives zero bits; taking any of them counts as
// running out of data.
class BitReader {
 public:
  explicit BitReader(ByteSpan segment) : data_(segment) {}

  // The next `count` bits (at most 16) without taking them.
  unsigned Peek(unsigned count) {
    if (count_ < count) Refill();
    return static_cast<unsigned>(buffer_ >> (kWidth - count));
  }
  void Drop(unsigned count) {
    buffer_ <<= count;
    count_ -= count;
  }
  unsigned Take(unsigned count) {
    if (count == 0) return 0;
    const unsigned bits = Peek(count);
    Drop(count);
    return bits;
  }
  // RECEIVE and EXTEND (F.2.2.1): a coefficient of `size` bits.
  int Coefficient(unsigned size) {
    const int value = static_cast<int>(Take(size));
    return size && value < (1 << (size - 1)) ? value - (1 << size) + 1 : value;
  }

  // At the end of a restart interval: drops the rest of the byte, steps over the restart marker, if it is the next
  // thing in the data, and starts afresh. False when the interval used more bits than it had.
  bool Restart();
  // Whether every bit taken so far was in the data.
  bool InData() const { return count_ >= padding_; }

 private:
  static constexpr unsigned kWidth = 64;

  void Refill();

  ByteSpan data_;
  size_t position_ = 0;
  uint64_t buffer_ = 0;  // Left-aligned.
  unsigned count_ = 0;
  unsigned padding_ = 0;  // Zero bits at the end of the buffer that stand for data past a marker.
};

class HuffmanTable {
 public:
  // From the part of a DHT segment after the class and id byte: 16 code counts, then the symbols. Moves the reader
  // past them. Nothing for a table whose counts do not make a prefix code (C.2).
  static std::optional<HuffmanTable> Read(ByteReader& reader);

  // For an AC table: when the next bits hold a short code and a small coefficient, the coefficient in the high byte,
  // the run of zeros before it in bits 4 to 7 and the number of bits both take in bits 0 to 3; else 0.
  int16_t FastCoefficient(BitReader& bits) const { return fastAc_[bits.Peek(kLookupBits)]; }
  static constexpr unsigned kFastLengthMask = 0xF;
  static constexpr unsigned kFastRunShift = 4;
  static constexpr unsigned kFastValueShift = 8;

  // The next symbol, or nothing when the bits begin with no code of 16 bits or fewer.
  std::optional<uint8_t> Decode(BitReader& bits) const {
    const unsigned lookahead = bits.Peek(kLookupBits);
    const uint16_t entry = lookup_[lookahead];
    if (entry != 0) {
      bits.Drop(entry >> 8);
      return static_cast<uint8_t>(entry);
    }
    return DecodeLong(bits);
  }

 private:
  static constexpr unsigned kLookupBits = 9;
  static constexpr unsigned kLongestCode = 16;

  std::optional<uint8_t> DecodeLong(BitReader& bits) const;
  void FillFastCoefficients();

  // For codes up to kLookupBits long: the code's length in the high byte and its symbol in the low one.
  std::array<uint16_t, 1u << kLookupBits> lookup_{};
  std::array<int16_t, 1u << kLookupBits> fastAc_{};
  // MAXCODE and VALPTR of F.2.2.3, with the first code of each length.
  std::array<int32_t, kLongestCode + 2> maxCode_{};
  std::array<int32_t, kLongestCode + 1> firstCode_{};
  std::array<uint16_t, kLongestCode + 1> firstSymbol_{};
  std::array<uint8_t, 256> symbols_{};
};

using HuffmanTables = std::array<std::optional<HuffmanTable>, kTableSlots>;
// A DHT segment may define several tables of both classes.
bool ReadHuffmanTables(ByteSpan payload, HuffmanTables& dc, HuffmanTables& ac);

}  // namespace orvo::jpeg
