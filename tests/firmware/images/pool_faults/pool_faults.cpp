// Refuses pool allocations of the setup driver's heap, from its entry on: the first of each size, or, when the
// parameter is a period, every so many. Logs "pool faults: N" for each hundred.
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
constexpr size_t kScreenSized = 2048 * kKiB;
constexpr size_t kFaultsPerLine = 100;

decltype(EFI_BOOT_SERVICES::AllocatePool) realAllocatePool = nullptr;
const EFI_LOADED_IMAGE_PROTOCOL* driver = nullptr;
uint32_t period = 0;
bool hasScreen = false;
bool setupIsOpen = false;

// The driver's first allocation is a container's, and so shows from where its heap calls the pool.
bool IsDriversHeap(const void* caller) {
  static const void* heap = nullptr;
  const uintptr_t offset = reinterpret_cast<uintptr_t>(caller) - reinterpret_cast<uintptr_t>(driver->ImageBase);
  if (!heap && offset < driver->ImageSize) heap = caller;
  return caller == heap;
}

bool IsDue(size_t size) {
  static size_t calls = 0;
  static bool seen[kScreenSized];
  if (size >= kScreenSized || (hasScreen && !setupIsOpen)) return false;
  return period ? ++calls % period == 0 : !std::exchange(seen[size], true);
}

EFI_STATUS EFIAPI AllocatePool(EFI_MEMORY_TYPE type, size_t size, void** buffer) {
  static size_t faults = 0;
  hasScreen |= size >= kScreenSized;
  if (!IsDriversHeap(__builtin_return_address(0)) || !IsDue(size)) return realAllocatePool(type, size, buffer);
  if (++faults % kFaultsPerLine == 0) DebugPrint("pool faults: %d\n", faults);
  return EFI_OUT_OF_RESOURCES;
}

// The driver is the next image that brings a package list.
void EFIAPI OnPackageList(EFI_EVENT, void*) {
  if (driver) return;
  driver = ProtocolOn<EFI_LOADED_IMAGE_PROTOCOL>(HandlesWith<EFI_HII_PACKAGE_LIST_HEADER>().back());
  realAllocatePool = std::exchange(gBS->AllocatePool, AllocatePool);
}

}  // namespace

EFI_STATUS ImageMain() {
  period = LoadAt<uint32_t>(ReadTestParameters()).value_or(0);
  Event::OnProtocol(EFI_HII_PACKAGE_LIST_HEADER::kGuid, TPL_CALLBACK, OnPackageList).Release();
  Event::OnProtocol(stage::kBeforeSetup, TPL_CALLBACK, [](EFI_EVENT, void*) EFIAPI { setupIsOpen = true; }).Release();
  return EFI_SUCCESS;
}

}  // namespace orvo
