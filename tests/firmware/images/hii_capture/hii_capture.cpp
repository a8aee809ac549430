// Exports every package list of the HII database (UEFI 2.10, section 34.8.10) into one block, tells the capture where
// it lies, and keeps it there until the capture has read it out of the machine's memory.
#include "base/debug.h"
#include "base/protocols.h"
#include "uefi/hii_database.h"

namespace orvo {

EFI_STATUS ImageMain() {
  const auto* database = Locate<EFI_HII_DATABASE_PROTOCOL>();
  if (!database) return EFI_NOT_FOUND;
  size_t size = 0;
  EFI_HII_PACKAGE_LIST_HEADER probe;
  if (database->ExportPackageLists(database, nullptr, &size, &probe) != EFI_BUFFER_TOO_SMALL) return EFI_NOT_FOUND;
  void* lists = nullptr;
  EFI_STATUS status = gBS->AllocatePool(EfiBootServicesData, size, &lists);
  if (!EFI_ERROR(status)) {
    status = database->ExportPackageLists(database, nullptr, &size, static_cast<EFI_HII_PACKAGE_LIST_HEADER*>(lists));
  }
  if (EFI_ERROR(status)) {
    DebugPrint("hii capture: %r\n", status);
    return status;
  }
  DebugPrint("hii capture: %p %lx\n", lists, size);
  for (;;) gBS->Stall(1'000'000);
}

}  // namespace orvo
