#include "base/pool.h"

#include "runtime/heap.h"

namespace orvo {

namespace {

void* AllocatePoolBlock(size_t size) {
  void* block = nullptr;
  return EFI_ERROR(gBS->AllocatePool(EfiBootServicesData, size, &block)) ? nullptr : block;
}

}  // namespace

void* AllocateCopyPool(ByteSpan bytes) {
  void* block = AllocatePoolBlock(bytes.size());
  if (block) CopyBytes({static_cast<uint8_t*>(block), bytes.size()}, bytes);
  return block;
}

char16_t* AllocatePoolString(StringView text) {
  auto* block = static_cast<char16_t*>(AllocatePoolBlock((text.size() + 1) * sizeof(char16_t)));
  if (!block) return nullptr;
  CopyBytes({reinterpret_cast<uint8_t*>(block), text.size() * sizeof(char16_t)}, ElementBytes(text));
  block[text.size()] = u'\0';
  return block;
}

// The heap, not the pool: the firmware fills each pool block that is freed, byte by byte.
Buffer Buffer::AllocateUninitialized(size_t size) {
  Buffer buffer;
  buffer.block_ = static_cast<uint8_t*>(AllocateHeapBlock(size ? size : 1));
  buffer.size_ = buffer.block_ ? size : 0;
  return buffer;
}

Buffer Buffer::Allocate(size_t size) {
  Buffer buffer = AllocateUninitialized(size);
  if (buffer) std::memset(buffer.data(), 0, size);
  return buffer;
}

Buffer Buffer::Copy(ByteSpan bytes) {
  Buffer buffer = AllocateUninitialized(bytes.size());
  CopyBytes(buffer, bytes);
  return buffer;
}

Buffer Buffer::Adopt(void* block, size_t size) {
  Buffer buffer;
  buffer.block_ = static_cast<uint8_t*>(block);
  buffer.size_ = block ? size : 0;
  buffer.pool_ = true;
  return buffer;
}

void Buffer::Free() {
  if (pool_) {
    FreeAndClear(block_);
  } else {
    FreeHeapBlock(std::exchange(block_, nullptr));
  }
}

}  // namespace orvo
