#include "base/bytes.h"

#include <algorithm>

namespace orvo {

size_t CopyBytes(MutableByteSpan destination, ByteSpan source) {
  const size_t size = std::min(destination.size(), source.size());
  if (size != 0) std::memmove(destination.data(), source.data(), size);
  return size;
}

bool SameBytes(ByteSpan left, ByteSpan right) {
  return std::equal(left.begin(), left.end(), right.begin(), right.end());
}

bool IsAllZero(ByteSpan bytes) {
  return std::all_of(bytes.begin(), bytes.end(), [](uint8_t byte) { return byte == 0; });
}

uint64_t LoadUnsigned(ByteSpan bytes) {
  uint64_t value = 0;
  CopyBytes(AsMutableBytes(value), bytes);
  return value;
}

void StoreUnsigned(MutableByteSpan bytes, uint64_t value) {
  std::fill(bytes.begin(), bytes.end(), 0);
  CopyBytes(bytes, AsBytes(value));
}

String LoadString(ByteSpan bytes) {
  size_t length = 0;
  while (LoadAt<char16_t>(bytes, length * sizeof(char16_t)).value_or(0) != 0) ++length;
  String text(length, u'\0');
  if (length != 0) std::memcpy(text.data(), bytes.data(), length * sizeof(char16_t));
  return text;
}

void SecureWipe(MutableByteSpan bytes) {
  for (volatile uint8_t& byte : bytes) byte = 0;
}

void SecureWipe(String& text) {
  text.resize(text.capacity());
  SecureWipe({reinterpret_cast<uint8_t*>(text.data()), text.size() * sizeof(char16_t)});
  text.clear();
}

void ByteReader::Seek(size_t offset) {
  if (!ok_ || offset > bytes_.size()) return Fail();
  offset_ = offset;
}

String ByteReader::TerminatedString() {
  String text = LoadString(Rest());
  Skip((text.size() + 1) * sizeof(char16_t));
  return ok_ ? text : String();
}

AsciiView ByteReader::TerminatedAscii() {
  AsciiView rest = AsAscii(Rest());
  const AsciiView text = TakeUntil(rest, '\0');
  Skip(text.size() + 1);
  return ok_ ? text : AsciiView();
}

ByteWriter& ByteWriter::Append(ByteSpan bytes) {
  bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
  return *this;
}

ByteWriter& ByteWriter::Zeros(size_t count) {
  bytes_.resize(bytes_.size() + count);
  return *this;
}

}  // namespace orvo
