#include "base/pool.h"

namespace orvo {

void* AllocateCopyPool(ByteSpan bytes) { return Buffer::Copy(bytes).Release(); }

char16_t* AllocatePoolString(StringView text) {
  Buffer copy = Buffer::Allocate((text.size() + 1) * sizeof(char16_t));
  CopyBytes(copy, ElementBytes(text));
  return reinterpret_cast<char16_t*>(copy.Release());
}

Buffer Buffer::AllocateUninitialized(size_t size) {
  void* block = nullptr;
  if (EFI_ERROR(gBS->AllocatePool(EfiBootServicesData, size, &block))) return {};
  return Adopt(block, size);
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
  buffer.block_ = PoolPtr(static_cast<uint8_t*>(block));
  buffer.size_ = block ? size : 0;
  return buffer;
}

}  // namespace orvo
