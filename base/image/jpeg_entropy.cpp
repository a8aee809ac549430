// Reads Huffman-coded bits.
#include "base/image/jpeg_entropy.h"

namespace orvo::jpeg {

// Builds decoding tables from the payload of a DHT segment and realigns the bit reader between
// restart intervals. HuffmanTable::Read assigns the codes and fills a look-up for those of up to
// 10 bits, from which FillFastCoefficients derives a second one for small AC values. DecodeLong
// takes the windows whose entry in the first look-up is 0, so its search starts at 11 bits.
bool BitReader::Restart() {
  // Taken first, because the resets below clear the two counts it compares.
  const bool inData = InData();
  while (position_ < data_.size() && data_[position_] == kMarkerPrefix && position_ + 1 < data_.size() &&
         data_[position_ + 1] == kMarkerPrefix) {
    ++position_;  // fill bytes before the marker (B.1.1.2)
  }
  if (position_ + 1 < data_.size() && data_[position_] == kMarkerPrefix && data_[position_ + 1] >= kFirstRestart &&
      data_[position_ + 1] <= kLastRestart) {
    position_ += 2;
  }
  buffer_ = 0;
  count_ = padding_ = 0;
  return inData;
}

std::optional<HuffmanTable> HuffmanTable::Read(ByteReader& reader) {
  const ByteSpan counts = reader.Take(kLongestCode);
  if (!reader.Ok()) return std::nullopt;
  size_t total = 0;
  for (const uint8_t count : counts) total += count;
  const ByteSpan symbols = reader.Take(total);
  // Checked before the copy, since symbols_ holds 256 entries while the counts can add up to 4080.
  if (!reader.Ok() || total > 256) return std::nullopt;

  HuffmanTable table;
  std::copy(symbols.begin(), symbols.end(), table.symbols_.begin());
  // Codes of one length are consecutive, each length's first code doubling the one after the last code before (C.2).
  int32_t code = 0;
  uint16_t symbol = 0;
  for (unsigned length = 1; length <= kLongestCode; ++length) {
    const uint8_t count = counts[length - 1];
    table.firstCode_[length] = code;
    table.firstSymbol_[length] = symbol;
    // With no codes of this length, -1 lies below every prefix, so DecodeLong passes the length
    // by.
    table.maxCode_[length] = count ? code + count - 1 : -1;
    // Refuses more codes than the length can hold, such as three of length 1, which also keeps the
    // look-up index below 1024.
    if (code + count > (int32_t{1} << length)) return std::nullopt;
    for (uint8_t i = 0; i < count; ++i, ++code, ++symbol) {
      if (length > kLookupBits) continue;
      const unsigned shift = kLookupBits - length;
      // A short code fills every entry that starts with it: code 010 of length 3 has shift 7 and
      // takes entries 256 to 383.
      for (unsigned fill = 0; fill < (1u << shift); ++fill) {
        table.lookup_[(static_cast<unsigned>(code) << shift) | fill] =
            static_cast<uint16_t>(length << kLengthShift | table.symbols_[symbol]);
      }
    }
    code <<= 1;
  }
  table.maxCode_[kLongestCode + 1] = INT32_MAX;
  table.FillFastCoefficients();
  return table;
}

void HuffmanTable::FillFastCoefficients() {
  constexpr unsigned kMostFastSize = 7;  // so that the coefficient fits the high byte
  for (unsigned window = 0; window < lookup_.size(); ++window) {
    const unsigned length = lookup_[window] >> kLengthShift;
    const uint8_t symbol = static_cast<uint8_t>(lookup_[window]);
    const unsigned size = symbol & 0xF;
    if (length == 0 || size == 0 || size > kMostFastSize || length + size > kLookupBits) continue;
    const int raw = static_cast<int>((window >> (kLookupBits - length - size)) & ((1u << size) - 1));
    // A clear top bit marks a negative value: with size 3, raw 2 gives 2 - 8 + 1 = -5, while raw 5
    // stays 5.
    const int value = raw < (1 << (size - 1)) ? raw - (1 << size) + 1 : raw;
    fastAc_[window] =
        static_cast<int16_t>(value * (1 << kFastValueShift) | (symbol >> 4) << kFastRunShift | (length + size));
  }
}

uint16_t HuffmanTable::DecodeLong(unsigned window) const {
  for (unsigned length = kLookupBits + 1; length <= kLongestCode; ++length) {
    const int32_t code = static_cast<int32_t>(window >> (kLongestCode - length));
    if (code <= maxCode_[length]) {
      // Prefixes below firstCode_ begin with a shorter code, already ruled out, so the index
      // cannot go negative.
      return static_cast<uint16_t>(length << kLengthShift |
                                   symbols_[firstSymbol_[length] + (code - firstCode_[length])]);
    }
  }
  return 0;
}

bool ReadHuffmanTables(ByteSpan payload, HuffmanTables& dc, HuffmanTables& ac) {
  constexpr uint8_t kAcClass = 1;
  ByteReader reader(payload);
  while (!reader.AtEnd()) {
    const uint8_t header = reader.U8();
    const uint8_t tableClass = header >> 4;
    const size_t slot = header & 0xF;
    if (tableClass > kAcClass || slot >= kTableSlots) return false;
    std::optional<HuffmanTable> table = HuffmanTable::Read(reader);
    if (!table) return false;
    (tableClass == kAcClass ? ac : dc)[slot] = std::move(table);
  }
  return true;
}

}  // namespace orvo::jpeg
