// Ownership of boot-services pool memory: blocks that cross to or from other drivers, and large blocks whose allocation
// may fail.
#pragma once

#include <utility>

#include "base/bytes.h"
#include "base/firmware.h"

namespace orvo {

// Pool copies for a caller in another image, who frees them. Null when memory is short.
void* AllocateCopyPool(ByteSpan bytes);
char16_t* AllocatePoolString(StringView text);

template <typename T>
void FreeAndClear(T*& block) {
  if (block) gBS->FreePool(const_cast<std::remove_const_t<T>*>(block));
  block = nullptr;
}

// Owns a pool block that a firmware call returned: `PoolPtr<char16_t> text; Call(text.Out());`
template <typename T>
class PoolPtr {
 public:
  PoolPtr() = default;
  explicit PoolPtr(T* block) : block_(block) {}
  PoolPtr(PoolPtr&& other) noexcept : block_(other.Release()) {}
  PoolPtr& operator=(PoolPtr&& other) noexcept {
    std::swap(block_, other.block_);
    FreeAndClear(other.block_);
    return *this;
  }
  ~PoolPtr() { FreeAndClear(block_); }
  // The same block, or none at all.
  bool operator==(const PoolPtr&) const = default;

  T* Get() const { return block_; }
  T* operator->() const { return block_; }
  explicit operator bool() const { return block_ != nullptr; }

  T** Out() {
    FreeAndClear(block_);
    return &block_;
  }
  T* Release() { return std::exchange(block_, nullptr); }

 private:
  T* block_ = nullptr;
};

// A block of bytes for anything large or sized by outside data: unlike a container, it can report that memory is short.
// It comes from the heap, unless it was adopted from the firmware's pool; it is 8-aligned, and converts to a span.
class Buffer {
 public:
  Buffer() = default;
  Buffer(Buffer&& other) noexcept
      : block_(std::exchange(other.block_, nullptr)), size_(std::exchange(other.size_, 0)), pool_(other.pool_) {}
  Buffer& operator=(Buffer&& other) noexcept {
    std::swap(block_, other.block_);
    std::swap(pool_, other.pool_);
    size_ = std::exchange(other.size_, 0);
    other.Free();
    return *this;
  }
  ~Buffer() { Free(); }
  // The same block, or none at all: no two owners hold one block.
  bool operator==(const Buffer&) const = default;

  // Each gives a buffer that tests false when memory is short.
  static Buffer Allocate(size_t size);  // Zero-filled.
  static Buffer AllocateUninitialized(size_t size);
  static Buffer Copy(ByteSpan bytes);

  // Takes over a pool block that the firmware allocated.
  static Buffer Adopt(void* block, size_t size);

  explicit operator bool() const { return block_ != nullptr; }
  uint8_t* data() const { return block_; }
  size_t size() const { return size_; }
  uint8_t* begin() const { return data(); }
  uint8_t* end() const { return data() + size_; }
  MutableByteSpan Span() const { return {data(), size_}; }

  void Truncate(size_t size) { size_ = size < size_ ? size : size_; }
  // For a block that is never freed, such as one that the firmware keeps for the next boot.
  uint8_t* Release() {
    size_ = 0;
    return std::exchange(block_, nullptr);
  }

 private:
  void Free();

  uint8_t* block_ = nullptr;
  size_t size_ = 0;
  bool pool_ = false;
};

}  // namespace orvo
