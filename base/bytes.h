// Raw bytes: views of objects, and the one bounds-checked way to read data that came from outside.
#pragma once

#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <type_traits>
#include <vector>

#include "base/strings.h"

namespace orvo {

using Bytes = std::vector<uint8_t>;
using ByteSpan = std::span<const uint8_t>;
using MutableByteSpan = std::span<uint8_t>;

inline constexpr size_t kKiB = 1024;
inline constexpr size_t kMiB = 1024 * kKiB;

template <typename T>
concept PlainData = std::is_trivially_copyable_v<T> && !std::is_pointer_v<T> && !requires(T view) {
  view.data();
  view.subspan(0);
}
&&!requires(T view) { view.substr(0); };

// The bytes of one object.
template <PlainData T>
ByteSpan AsBytes(const T& object) {
  return {reinterpret_cast<const uint8_t*>(&object), sizeof(T)};
}
template <PlainData T>
MutableByteSpan AsMutableBytes(T& object) {
  return {reinterpret_cast<uint8_t*>(&object), sizeof(T)};
}

// The bytes of the elements of a vector, span or string (without a terminator).
template <typename Range>
ByteSpan ElementBytes(const Range& range) {
  return {reinterpret_cast<const uint8_t*>(range.data()), range.size() * sizeof(*range.data())};
}

inline ByteSpan BytesAt(const void* address, size_t size) { return {static_cast<const uint8_t*>(address), size}; }
inline Bytes ToBytes(ByteSpan bytes) { return {bytes.begin(), bytes.end()}; }
inline AsciiView AsAscii(ByteSpan bytes) { return {reinterpret_cast<const char*>(bytes.data()), bytes.size()}; }

constexpr bool Fits(size_t offset, size_t size, size_t total) { return offset <= total && size <= total - offset; }
constexpr size_t AlignUp(size_t value, size_t alignment) { return (value + alignment - 1) / alignment * alignment; }

// `size` bytes at `offset`, or nothing when they are not all there.
template <typename Byte>
constexpr std::optional<std::span<Byte>> Slice(std::span<Byte> bytes, size_t offset, size_t size) {
  if (!Fits(offset, size, bytes.size())) return std::nullopt;
  return bytes.subspan(offset, size);
}
inline std::optional<ByteSpan> Slice(ByteSpan bytes, size_t offset, size_t size) {
  return Slice<const uint8_t>(bytes, offset, size);
}

// A copy of the (possibly unaligned) object at `offset`, or nothing when it is not all there.
template <PlainData T>
std::optional<T> LoadAt(ByteSpan bytes, size_t offset = 0) {
  if (!Fits(offset, sizeof(T), bytes.size())) return std::nullopt;
  T value;
  std::memcpy(&value, bytes.data() + offset, sizeof(T));
  return value;
}

// False, and nothing written, when the object does not fit.
template <PlainData T>
bool StoreAt(MutableByteSpan bytes, size_t offset, const T& value) {
  if (!Fits(offset, sizeof(T), bytes.size())) return false;
  std::memcpy(bytes.data() + offset, &value, sizeof(T));
  return true;
}

// The whole elements that the bytes hold.
template <PlainData T>
std::vector<T> LoadArray(ByteSpan bytes) {
  std::vector<T> elements(bytes.size() / sizeof(T));
  if (!elements.empty()) std::memcpy(elements.data(), bytes.data(), elements.size() * sizeof(T));
  return elements;
}

// Copies as much as both have room for and returns that count. The two may overlap.
size_t CopyBytes(MutableByteSpan destination, ByteSpan source);

bool SameBytes(ByteSpan left, ByteSpan right);
bool IsAllZero(ByteSpan bytes);

// A little-endian number as wide as the span; bytes past the eighth are ignored, or written as zero.
uint64_t LoadUnsigned(ByteSpan bytes);
void StoreUnsigned(MutableByteSpan bytes, uint64_t value);

// The UTF-16 text up to the first zero unit, or up to the end when there is none.
String LoadString(ByteSpan bytes);

// Zeroes a secret in a way that the compiler cannot leave out. The string form wipes its whole capacity and empties it.
void SecureWipe(MutableByteSpan bytes);
void SecureWipe(String& text);

// Reads from front to back. A read past the end gives zeros or an empty view and marks the reader as failed for good,
// so a parser can read a whole record and ask Ok() once.
class ByteReader {
 public:
  explicit ByteReader(ByteSpan bytes) : bytes_(bytes) {}

  bool Ok() const { return ok_; }
  bool AtEnd() const { return Remaining() == 0; }
  size_t Offset() const { return offset_; }
  size_t Remaining() const { return bytes_.size() - offset_; }
  ByteSpan Rest() const { return bytes_.subspan(offset_); }

  ByteSpan Take(size_t size) {
    if (size > Remaining()) {
      Fail();
      return {};
    }
    offset_ += size;
    return bytes_.subspan(offset_ - size, size);
  }
  void Skip(size_t size) { Take(size); }
  void Seek(size_t offset);
  void Fail() {
    ok_ = false;
    offset_ = bytes_.size();
  }

  template <PlainData T>
  T Read() {
    return LoadAt<T>(Take(sizeof(T))).value_or(T{});
  }
  uint8_t U8() { return Read<uint8_t>(); }
  uint16_t U16() { return Read<uint16_t>(); }
  uint32_t U32() { return Read<uint32_t>(); }
  uint64_t U64() { return Read<uint64_t>(); }
  uint16_t BigU16() { return __builtin_bswap16(U16()); }

  // A zero-terminated text, whose terminator must be there.
  String TerminatedString();
  AsciiView TerminatedAscii();

 private:
  ByteSpan bytes_;
  size_t offset_ = 0;
  bool ok_ = true;
};

// Builds a record from front to back.
class ByteWriter {
 public:
  ByteWriter& Append(ByteSpan bytes);
  ByteWriter& Zeros(size_t count);

  template <PlainData T>
  ByteWriter& Write(const T& value) {
    return Append(AsBytes(value));
  }
  ByteWriter& U8(uint8_t value) { return Write(value); }
  ByteWriter& U16(uint16_t value) { return Write(value); }
  ByteWriter& U32(uint32_t value) { return Write(value); }
  ByteWriter& U64(uint64_t value) { return Write(value); }
  ByteWriter& BigU16(uint16_t value) { return U16(__builtin_bswap16(value)); }
  ByteWriter& TerminatedString(StringView text) { return Append(ElementBytes(text)).U16(0); }
  ByteWriter& TerminatedAscii(AsciiView text) { return Append(ElementBytes(text)).U8(0); }

  size_t Size() const { return bytes_.size(); }
  MutableByteSpan View() { return bytes_; }
  Bytes Finish() { return std::move(bytes_); }

 private:
  Bytes bytes_;
};

}  // namespace orvo
