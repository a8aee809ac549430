// The memory and string functions that the compiler calls on its own. They are ours so that they need no LibraryGuard.
// They move sixteen bytes at a time: `rep movsb` runs byte by byte under emulation.
#include <cstddef>
#include <cstdint>

namespace {

using Vector [[gnu::vector_size(16)]] = uint8_t;
struct [[gnu::packed, gnu::may_alias]] Chunk {
  Vector bytes;
};
using Word [[gnu::may_alias, gnu::aligned(1)]] = uint64_t;

constexpr size_t kChunk = sizeof(Chunk);
constexpr size_t kStride = 4 * kChunk;

// All loads come before all stores, so the two ranges may overlap.
[[gnu::always_inline]] inline void MoveStride(uint8_t* to, const uint8_t* from) {
  const auto* source = reinterpret_cast<const Chunk*>(from);
  auto* target = reinterpret_cast<Chunk*>(to);
  const Chunk first = source[0], second = source[1], third = source[2], fourth = source[3];
  target[0] = first;
  target[1] = second;
  target[2] = third;
  target[3] = fourth;
}

[[gnu::always_inline]] inline void MoveWord(uint8_t* to, const uint8_t* from) {
  *reinterpret_cast<Word*>(to) = *reinterpret_cast<const Word*>(from);
}

void MoveUpwards(uint8_t* to, const uint8_t* from, size_t size) {
  size_t done = 0;
  for (; size - done >= kStride; done += kStride) MoveStride(to + done, from + done);
  for (; size - done >= sizeof(Word); done += sizeof(Word)) MoveWord(to + done, from + done);
  for (; done < size; ++done) to[done] = from[done];
}

void MoveDownwards(uint8_t* to, const uint8_t* from, size_t size) {
  for (; size >= kStride; size -= kStride) MoveStride(to + size - kStride, from + size - kStride);
  for (; size >= sizeof(Word); size -= sizeof(Word)) MoveWord(to + size - sizeof(Word), from + size - sizeof(Word));
  for (; size > 0; --size) to[size - 1] = from[size - 1];
}

}  // namespace

extern "C" {

void* memcpy(void* to, const void* from, size_t size) {
  MoveUpwards(static_cast<uint8_t*>(to), static_cast<const uint8_t*>(from), size);
  return to;
}

void* memmove(void* to, const void* from, size_t size) {
  const bool startsInsideSource = reinterpret_cast<uintptr_t>(to) - reinterpret_cast<uintptr_t>(from) < size;
  (startsInsideSource ? MoveDownwards : MoveUpwards)(static_cast<uint8_t*>(to), static_cast<const uint8_t*>(from),
                                                     size);
  return to;
}

void* memset(void* to, int value, size_t size) {
  const auto byte = static_cast<uint8_t>(value);
  const Chunk pattern{Vector{} + byte};
  auto* next = static_cast<uint8_t*>(to);
  for (; size >= kStride; size -= kStride, next += kStride) {
    auto* chunks = reinterpret_cast<Chunk*>(next);
    chunks[0] = chunks[1] = chunks[2] = chunks[3] = pattern;
  }
  for (; size >= kChunk; size -= kChunk, next += kChunk) *reinterpret_cast<Chunk*>(next) = pattern;
  for (; size > 0; --size) *next++ = byte;
  return to;
}

int memcmp(const void* left, const void* right, size_t size) {
  const auto* a = static_cast<const uint8_t*>(left);
  const auto* b = static_cast<const uint8_t*>(right);
  size_t at = 0;
  while (size - at >= sizeof(Word) &&
         *reinterpret_cast<const Word*>(a + at) == *reinterpret_cast<const Word*>(b + at)) {
    at += sizeof(Word);
  }
  while (at < size && a[at] == b[at]) ++at;
  return at < size ? a[at] - b[at] : 0;
}

const void* memchr(const void* bytes, int value, size_t size) {
  for (const auto* next = static_cast<const uint8_t*>(bytes); size > 0; --size, ++next) {
    if (*next == static_cast<uint8_t>(value)) return next;
  }
  return nullptr;
}

size_t strlen(const char* text) {
  size_t length = 0;
  while (text[length]) ++length;
  return length;
}

int strcmp(const char* left, const char* right) {
  while (*left && *left == *right) ++left, ++right;
  return static_cast<uint8_t>(*left) - static_cast<uint8_t>(*right);
}

}  // extern "C"
