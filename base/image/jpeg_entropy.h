// The Huffman stage of the JPEG decoder (ITU-T T.81, annexes C and F.2.2).
#pragma once

#include <array>
#include <cstring>
#include <optional>

#include "base/bytes.h"
#include "base/image/jpeg_markers.h"

namespace orvo::jpeg {

// Hands out the bits of one entropy-coded segment, most significant first, with the stuffed zero after each FF
// removed. At a marker (a restart marker, or the end of the segment) it gives zero bits; taking any of them counts as
// running out of data. Everything is inline and the reader small, so that a block's decoding holds it in registers.
class BitReader {
 public:
  // A Huffman code and the bits of the value after it, which T.81 holds to 16 and 15 bits (F.1.2.1, F.1.2.2).
  static constexpr unsigned kMostSymbolBits = 31;

  explicit BitReader(ByteSpan segment) : data_(segment) {}

  // Makes sure that the next kMostSymbolBits bits are buffered, so that Peek and Take need not check.
  [[gnu::always_inline]] void Fill() {
    if (count_ < kMostSymbolBits) Refill();
  }
  // The next 16 bits without taking them.
  unsigned Peek16() const { return static_cast<unsigned>(buffer_ >> (kWidth - 16)); }
  void Drop(unsigned count) {
    buffer_ <<= count;
    count_ -= count;
  }
  // RECEIVE and EXTEND (F.2.2.1): a coefficient of `size` bits, at most 15.
  int Coefficient(unsigned size) {
    if (size == 0) return 0;
    const int value = static_cast<int>(buffer_ >> (kWidth - size));
    Drop(size);
    return value < (1 << (size - 1)) ? value - (1 << size) + 1 : value;
  }

  // At the end of a restart interval: drops the rest of the byte, steps over the restart marker, if it is the next
  // thing in the data, and starts afresh. False when the interval used more bits than it had.
  bool Restart();
  // Whether every bit taken so far was in the data.
  bool InData() const { return count_ >= padding_; }

 private:
  static constexpr unsigned kWidth = 64;
  static constexpr unsigned kByteBits = 8;

  // Tops the buffer up to more than 56 bits.
  [[gnu::always_inline]] void Refill() {
    // Eight bytes at once where none of them is FF, as in most of the data; the rest byte by byte.
    constexpr uint64_t kLowBits = 0x0101010101010101, kHighBits = 0x8080808080808080;
    if (position_ + sizeof(uint64_t) <= data_.size()) {
      uint64_t word;
      std::memcpy(&word, &data_[position_], sizeof word);
      if (((~word - kLowBits) & word & kHighBits) == 0) {  // An FF byte would become a zero byte.
        const unsigned bytes = (kWidth - count_) / kByteBits;
        buffer_ |= (__builtin_bswap64(word) >> count_) & ~((uint64_t{1} << (kWidth - count_ - bytes * kByteBits)) - 1);
        count_ += bytes * kByteBits;
        position_ += bytes;
        return;
      }
    }
    while (count_ <= kWidth - kByteBits) {
      uint64_t byte = 0;
      const bool atMarker =
          position_ >= data_.size() || (data_[position_] == kMarkerPrefix &&
                                        (position_ + 1 >= data_.size() || data_[position_ + 1] != kStuffedZero));
      if (atMarker) {
        padding_ += kByteBits;
      } else {
        byte = data_[position_];
        position_ += byte == kMarkerPrefix ? 2 : 1;  // FF 00 stands for the data byte FF.
      }
      buffer_ |= byte << (kWidth - kByteBits - count_);
      count_ += kByteBits;
    }
  }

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

  // For an AC table: when the 16 bits `window` begin with a short code and a small coefficient, the coefficient in
  // the high byte, the run of zeros before it in bits 4 to 7 and the number of bits both take in bits 0 to 3; else 0.
  int16_t FastCoefficient(unsigned window) const { return fastAc_[window >> (kLongestCode - kLookupBits)]; }
  static constexpr unsigned kFastLengthMask = 0xF;
  static constexpr unsigned kFastRunShift = 4;
  static constexpr unsigned kFastValueShift = 8;

  // The code that the 16 bits `window` begin with: its length in the high byte and its symbol in the low one, or 0
  // when they begin with no code.
  uint16_t Decode(unsigned window) const {
    const uint16_t entry = lookup_[window >> (kLongestCode - kLookupBits)];
    return entry != 0 ? entry : DecodeLong(window);
  }
  static constexpr unsigned kLengthShift = 8;

 private:
  static constexpr unsigned kLookupBits = 10;
  static constexpr unsigned kLongestCode = 16;

  uint16_t DecodeLong(unsigned window) const;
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
