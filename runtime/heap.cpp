// malloc and operator new over the firmware's pool. malloc can fail; new falls back on a reserve inside the image, so
// that the small allocations of containers go on working while the caller of a large one backs out.
#include <cstdlib>
#include <cstring>
#include <new>

#include "runtime/fatal.h"
#include "runtime/image.h"
#include "runtime/interrupts.h"
#include "runtime/library_guard.h"
#include "runtime/reserve_heap.h"

namespace {

// Lies just before each block. The pool aligns to 8 bytes only, and C promises 16.
struct BlockHeader {
  void* poolBlock;
  size_t size;
};
constexpr size_t kAlignment = alignof(std::max_align_t);
constexpr size_t kOverhead = sizeof(BlockHeader) + kAlignment / 2;

BlockHeader& HeaderOf(void* block) { return static_cast<BlockHeader*>(block)[-1]; }

constinit orvo::ReserveHeap reserve;

void* AllocateOrNull(size_t size) {
  if (void* block = malloc(size)) return block;
  const uint64_t flags = orvo::MaskInterrupts();  // A notification function may allocate too.
  void* block = reserve.Allocate(size);
  orvo::RestoreInterrupts(flags);
  return block;
}

}  // namespace

extern "C" {

void* malloc(size_t size) noexcept {
  if (size > SIZE_MAX - kOverhead) return nullptr;
  void* poolBlock = nullptr;
  const EFI_STATUS status = orvo::gBS->AllocatePool(EfiBootServicesData, size + kOverhead, &poolBlock);
  orvo::LibraryGuard::MaskAgain();
  if (EFI_ERROR(status)) return nullptr;
  void* block = reinterpret_cast<void*>((reinterpret_cast<uintptr_t>(poolBlock) + kOverhead) & ~(kAlignment - 1));
  HeaderOf(block) = {poolBlock, size};
  return block;
}

void free(void* block) noexcept {
  if (!block) return;
  orvo::gBS->FreePool(HeaderOf(block).poolBlock);
  orvo::LibraryGuard::MaskAgain();
}

void* calloc(size_t count, size_t size) noexcept {
  size_t total = 0;
  void* block = __builtin_mul_overflow(count, size, &total) ? nullptr : malloc(total);
  return block ? memset(block, 0, total) : nullptr;
}

void* realloc(void* block, size_t size) noexcept {
  if (block && size <= HeaderOf(block).size) return block;
  void* larger = malloc(size);
  if (larger && block) {
    memcpy(larger, block, HeaderOf(block).size);
    free(block);
  }
  return larger;
}

}  // extern "C"

const std::nothrow_t std::nothrow;

void* operator new(size_t size) {
  void* block = AllocateOrNull(size);
  if (!block) orvo::Fatal("out of memory");
  return block;
}

void operator delete(void* block) noexcept {
  if (reserve.Owns(block)) return reserve.Free(block);
  free(block);
}

// A caller that can do without gets nothing from the reserve.
void* operator new(size_t size, const std::nothrow_t&) noexcept { return malloc(size); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept { return malloc(size); }

void* operator new[](size_t size) { return operator new(size); }
void operator delete(void* block, size_t) noexcept { operator delete(block); }
void operator delete[](void* block) noexcept { operator delete(block); }
void operator delete[](void* block, size_t) noexcept { operator delete(block); }
