// Exercises what only a real image can: the memory functions, the reserve heap, static objects and the library guard.
// The parameters are a PNG file. A single byte in their place asks for a crash.
#include <png.h>
#include <zlib.h>

#include <numeric>

#include "base/debug.h"
#include "base/event.h"
#include "runtime/library_guard.h"
#include "tests/firmware/images/parameters.h"

namespace orvo {
namespace {

struct Lifetime {
  Lifetime() { DebugPrint("constructed\n"); }
  ~Lifetime() { DebugPrint("destroyed\n"); }
} lifetime;

bool MovesAndFillsAreExact() {
  constexpr size_t kSize = 256, kFrom = 70;
  Bytes original(kSize);
  std::iota(original.begin(), original.end(), 0);
  for (size_t length = 0; length < 100; ++length) {
    for (size_t to = 0; to < 150; ++to) {
      Bytes moved = original, filled = original;
      std::memmove(&moved[to], &moved[kFrom], length);
      std::memset(&filled[to], 0xEE, length);
      for (size_t at = 0; at < kSize; ++at) {
        const bool inside = at >= to && at < to + length;
        if (moved[at] != (inside ? at - to + kFrom : at) || filled[at] != (inside ? 0xEE : at)) return false;
      }
      const int order = std::memcmp(moved.data(), original.data(), kSize);
      if ((order > 0) != (length && to < kFrom) || (order < 0) != (length && to > kFrom)) return false;
    }
  }
  return true;
}

EFI_STATUS EFIAPI RefuseAllocation(EFI_MEMORY_TYPE, size_t, void**) { return EFI_OUT_OF_RESOURCES; }
EFI_STATUS EFIAPI RefusePages(EFI_ALLOCATE_TYPE, EFI_MEMORY_TYPE, size_t, EFI_PHYSICAL_ADDRESS*) {
  return EFI_OUT_OF_RESOURCES;
}

// Takes what is left of the heap's run of pages, in blocks of its largest size; the heap has no other run to begin.
struct HeapRunTaken {
  static constexpr size_t kBlock = 60 * 1024, kMost = 64;
  void* blocks[kMost]{};
  HeapRunTaken() {
    for (void*& block : blocks) block = std::malloc(kBlock);
  }
  ~HeapRunTaken() {
    for (void* block : blocks) std::free(block);
  }
  bool Taken() const { return !blocks[kMost - 1]; }
};

// Far more than the reserve holds passes through it, so freed blocks have to be merged and used again.
bool ContainersOutliveThePool() {
  const ScopedTpl alone(TPL_NOTIFY);
  const auto allocatePool = std::exchange(gBS->AllocatePool, RefuseAllocation);
  const auto allocatePages = std::exchange(gBS->AllocatePages, RefusePages);
  const HeapRunTaken taken;
  bool sound = !Buffer::Allocate(1 << 20) && taken.Taken();
  for (size_t round = 1; round <= 100; ++round) {
    std::vector<String> texts;
    for (size_t index = 0; index < 50; ++index) texts.emplace_back(round * 10 + index, static_cast<char16_t>(index));
    for (size_t index = 0; index < texts.size(); ++index) {
      sound &= texts[index] == String(round * 10 + index, static_cast<char16_t>(index));
      sound &= reinterpret_cast<uintptr_t>(texts[index].data()) % alignof(std::max_align_t) == 0;
    }
  }
  gBS->AllocatePool = allocatePool;
  gBS->AllocatePages = allocatePages;
  return sound;
}

// The CRC-32 of the RGB pixels, or 0.
uint32_t Decode(ByteSpan file) {
  const LibraryGuard guard;
  png_image image{.version = PNG_IMAGE_VERSION};
  if (!png_image_begin_read_from_memory(&image, file.data(), file.size())) return 0;
  image.format = PNG_FORMAT_RGB;
  Bytes pixels(PNG_IMAGE_SIZE(image));
  return png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) ? crc32(0, pixels.data(), pixels.size()) : 0;
}

void EFIAPI CountTick(EFI_EVENT, void* ticks) { ++*static_cast<unsigned*>(ticks); }

void DecodeUnderInterrupts(ByteSpan file) {
  constexpr unsigned kTicks = 150;
  volatile unsigned ticks = 0;
  const Event timer = Event::Timer(TPL_NOTIFY, CountTick, const_cast<unsigned*>(&ticks));
  timer.SetPeriodic(1);
  const uint32_t first = Decode(file);
  unsigned differing = 0;
  while (ticks < kTicks) differing += Decode(file) != first;
  DebugPrint("pixels %08x, %d differing\n", first, differing);
  DebugPrint("truncated file: %x\n", Decode(file.first(file.size() / 2)));
}

[[gnu::noinline]] int ReadThrough(const volatile int* pointer) { return *pointer; }

}  // namespace

EFI_STATUS ImageMain() {
  const Bytes parameters = ReadTestParameters();
  if (parameters.size() == 1) DebugPrint("%d", ReadThrough(reinterpret_cast<const int*>(uintptr_t{parameters[0]})));
  DebugPrint("memory functions: %d\n", MovesAndFillsAreExact());
  DebugPrint("reserve: %d\n", ContainersOutliveThePool());
  DecodeUnderInterrupts(parameters);
  return EFI_SUCCESS;
}

}  // namespace orvo
