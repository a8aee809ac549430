// malloc and operator new over a heap of our own on the firmware's pages. malloc can fail; new falls back on a reserve
// inside the image, so that the small allocations of containers go on working while the caller of a large one backs
// out.
#include "runtime/heap.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "runtime/block_heap.h"
#include "runtime/fatal.h"
#include "runtime/image.h"
#include "runtime/interrupts.h"
#include "runtime/library_guard.h"
#include "runtime/reserve_heap.h"

namespace {

// The firmware's pool fills every freed block byte by byte, which under emulation costs a fifth to a third of a screen
// change; its pages it leaves alone. So the heap takes pages and keeps its own free lists.
struct FirmwarePages {
  static void* AllocatePages(size_t count) {
    EFI_PHYSICAL_ADDRESS base = 0;
    const EFI_STATUS status = orvo::gBS->AllocatePages(AllocateAnyPages, EfiBootServicesData, count, &base);
    return EFI_ERROR(status) ? nullptr : reinterpret_cast<void*>(base);
  }
  static void FreePages(void* base, size_t count) { orvo::gBS->FreePages(reinterpret_cast<uintptr_t>(base), count); }
  // A notification function may allocate too, and malloc is called from inside the libraries' guards.
  static uint64_t Exclude() { return orvo::MaskInterrupts(); }
  static void Readmit(uint64_t flags) { orvo::RestoreInterrupts(flags); }
  [[noreturn]] static void Fail(const char* reason) { orvo::Fatal(reason); }
};

constinit orvo::BlockHeap<FirmwarePages> heap;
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

// A page call unmasks interrupts, which a library's guard keeps masked.
void* malloc(size_t size) noexcept {
  void* block = heap.Allocate(size);
  orvo::LibraryGuard::MaskAgain();
  return block;
}

void free(void* block) noexcept {
  heap.Free(block);
  orvo::LibraryGuard::MaskAgain();
}

void* calloc(size_t count, size_t size) noexcept {
  size_t total = 0;
  void* block = __builtin_mul_overflow(count, size, &total) ? nullptr : malloc(total);
  return block ? memset(block, 0, total) : nullptr;
}

void* realloc(void* block, size_t size) noexcept {
  void* resized = heap.Resize(block, size);
  orvo::LibraryGuard::MaskAgain();
  return resized;
}

}  // extern "C"

void* orvo::AllocateHeapBlock(size_t size) { return malloc(size); }
void orvo::FreeHeapBlock(void* block) { free(block); }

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
