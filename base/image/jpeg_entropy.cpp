// Reads Huffman-coded coefficients.
#include "base/image/jpeg_entropy.h"

#include "base/image/jpeg_markers.h"

namespace orvo::jpeg {
namespace {

constexpr size_t kMostSymbols = 256;
constexpr uint8_t kEndOfBlock = 0;

// A symbol holds a run of zeros and the size in bits of the coefficient that follows.
unsigned RunOf(uint8_t symbol) { return symbol >> 4; }
unsigned SizeOf(uint8_t symbol) { return symbol & 0xFu; }

}  // namespace

uint8_t BitReader::NextByte() {
  if (position_ < data_.size()) return data_[position_++];
  Fail();
  return 0;
}

void BitReader::Refill() {
  current_ = NextByte();
  // FF 00 is the data byte FF; any other pair is a marker, and the data goes on behind it.
  if (current_ == kMarkerPrefix && NextByte() != kStuffedZero) current_ = NextByte();
  bitsLeft_ = 8;
}

int BitReader::Coefficient(unsigned size) {
  int value = 0;
  for (unsigned i = 0; i < size; ++i) value = value * 2 + static_cast<int>(Bit());
  const int range = 1 << size;
  return value < range / 2 ? value - (range - 1) : value;
}

bool BitReader::SkipRestartMarker() {
  const ByteSpan next = Skip(data_, position_);
  if (next.size() < 2 || next[0] != kMarkerPrefix || next[1] < kFirstRestart || next[1] > kLastRestart) return false;
  position_ += 2;
  bitsLeft_ = 0;
  return true;
}

std::optional<HuffmanTable> HuffmanTable::Parse(ByteSpan definition) {
  if (definition.size() < kHeaderSize) return std::nullopt;
  const ByteSpan counts = definition.subspan(1, kLongestCode);
  size_t symbolCount = 0;
  for (const uint8_t count : counts) symbolCount += count;
  if (symbolCount > kMostSymbols || definition.size() < kHeaderSize + symbolCount) return std::nullopt;
  return HuffmanTable(counts, definition.subspan(kHeaderSize, symbolCount));
}

uint8_t HuffmanTable::Decode(BitReader& bits) const {
  // The codes of one length are consecutive, so it is enough to know how far past the first of them the bits are.
  size_t offset = 0;
  size_t firstSymbol = 0;
  for (const uint8_t count : counts_) {
    offset = offset * 2 + bits.Bit();
    if (offset < count) return symbols_[firstSymbol + offset];
    offset -= count;
    firstSymbol += count;
  }
  bits.Fail();
  return kEndOfBlock;
}

Block DecodeCoefficients(BitReader& bits, const HuffmanTable& dc, const HuffmanTable& ac) {
  Block block{};
  block[0] = static_cast<int16_t>(bits.Coefficient(SizeOf(dc.Decode(bits))));
  for (size_t i = 1; i < kBlockSize; ++i) {
    const uint8_t symbol = ac.Decode(bits);
    if (symbol == kEndOfBlock) break;
    const int value = bits.Coefficient(SizeOf(symbol));
    i += RunOf(symbol);
    if (i < kBlockSize) block[i] = static_cast<int16_t>(value);
  }
  return block;
}

}  // namespace orvo::jpeg
