// The boot logo protocol, which a driver calls after it has drawn over the logo.
#pragma once

#include "uefi/status.h"
#include "uefi/types.h"

struct BootLogoProtocol {
  static constexpr EFI_GUID kGuid = "73905351-EB4D-4637-A83B-D1BF6C1C48EB"_guid;

  // Tells the operating system, through the BGRT, that the logo is no longer on the screen.
  EFI_STATUS(EFIAPI* RefreshBootLogoTable)();
};
