// The Deferred Image Load protocol: PI 1.8, volume 2, section 12.16. Images that the platform's security policy
// did not start before End of DXE, such as the drivers in option ROMs, wait here for the boot manager.
#pragma once

#include "uefi/system_table.h"

struct EFI_DEFERRED_IMAGE_LOAD_PROTOCOL {
  static constexpr EFI_GUID kGuid = "15853D7C-3DDF-43E0-A1CB-EBF85B8F872C"_guid;

  // EFI_NOT_FOUND past the last image.
  EFI_STATUS(EFIAPI* GetImageInfo)
  (EFI_DEFERRED_IMAGE_LOAD_PROTOCOL* self, size_t index, EFI_DEVICE_PATH_PROTOCOL** path, void** image, size_t* size,
   bool* bootOption);
};
