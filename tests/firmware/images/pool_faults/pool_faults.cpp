// Refuses the setup driver's requests for memory, from its entry on: its pool blocks and the pages of its heap, the
// first request of each size, or, when the parameter is a period, every so many pool blocks and every other page run.
// Logs "refused: N pool blocks, M page runs" with each tenth refusal.
#include <utility>

#include "base/debug.h"
#include "base/event.h"
#include "tests/firmware/images/parameters.h"
#include "uefi/board/stages.h"
#include "uefi/hii.h"

namespace orvo {
namespace {

// The font library has no reserve, and without fonts no test can find its way. So nothing is refused from the
// allocation of a screen until setup announces itself.
constexpr size_t kScreenSized = 1024 * 768 * 4;
constexpr size_t kRefusalsPerLine = 10;
constexpr uint32_t kPagePeriod = 2;

decltype(EFI_BOOT_SERVICES::AllocatePool) realAllocatePool = nullptr;
decltype(EFI_BOOT_SERVICES::AllocatePages) realAllocatePages = nullptr;
const EFI_LOADED_IMAGE_PROTOCOL* driver = nullptr;
uint32_t period = 0;
bool hasScreen = false;
bool setupIsOpen = false;
size_t poolRefusals = 0;
size_t pageRefusals = 0;

bool IsDrivers(const void* caller) {
  const uintptr_t offset = reinterpret_cast<uintptr_t>(caller) - reinterpret_cast<uintptr_t>(driver->ImageBase);
  return offset < driver->ImageSize;
}

// Sizes in bytes for pool blocks, in pages for runs.
bool IsDue(size_t size, bool pages) {
  static size_t calls[2] = {};
  static bool seenSizes[kScreenSized], seenPages[kScreenSized / EFI_PAGE_SIZE];
  if (size >= (pages ? kScreenSized / EFI_PAGE_SIZE : kScreenSized) || (hasScreen && !setupIsOpen)) return false;
  if (period) return ++calls[pages] % (pages ? kPagePeriod : period) == 0;
  return !std::exchange((pages ? seenPages : seenSizes)[size], true);
}

void NoteRefusal(size_t& count) {
  if (++count % kRefusalsPerLine == 0 || &count == &pageRefusals) {
    DebugPrint("refused: %d pool blocks, %d page runs\n", poolRefusals, pageRefusals);
  }
}

EFI_STATUS EFIAPI AllocatePool(EFI_MEMORY_TYPE type, size_t size, void** buffer) {
  hasScreen |= size >= kScreenSized;
  if (!IsDrivers(__builtin_return_address(0)) || !IsDue(size, false)) return realAllocatePool(type, size, buffer);
  NoteRefusal(poolRefusals);
  return EFI_OUT_OF_RESOURCES;
}

EFI_STATUS EFIAPI AllocatePages(EFI_ALLOCATE_TYPE how, EFI_MEMORY_TYPE type, size_t pages,
                                EFI_PHYSICAL_ADDRESS* memory) {
  hasScreen |= pages * EFI_PAGE_SIZE >= kScreenSized;
  if (!IsDrivers(__builtin_return_address(0)) || !IsDue(pages, true))
    return realAllocatePages(how, type, pages, memory);
  NoteRefusal(pageRefusals);
  return EFI_OUT_OF_RESOURCES;
}

// The driver is the next image that brings a package list.
void EFIAPI OnPackageList(EFI_EVENT, void*) {
  if (driver) return;
  driver = ProtocolOn<EFI_LOADED_IMAGE_PROTOCOL>(HandlesWith<EFI_HII_PACKAGE_LIST_HEADER>().back());
  realAllocatePool = std::exchange(gBS->AllocatePool, AllocatePool);
  realAllocatePages = std::exchange(gBS->AllocatePages, AllocatePages);
}

}  // namespace

EFI_STATUS ImageMain() {
  period = LoadAt<uint32_t>(ReadTestParameters()).value_or(0);
  Event::OnProtocol(EFI_HII_PACKAGE_LIST_HEADER::kGuid, TPL_CALLBACK, OnPackageList).Release();
  Event::OnProtocol(stage::kBeforeSetup, TPL_CALLBACK, [](EFI_EVENT, void*) EFIAPI { setupIsOpen = true; }).Release();
  return EFI_SUCCESS;
}

}  // namespace orvo
