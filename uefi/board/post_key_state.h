// Lets another driver poll the POST hot keys, stop the setup driver's own polling, and freeze drive security.
#pragma once

#include "uefi/status.h"
#include "uefi/types.h"

struct PostKeyStateProtocol {
  static constexpr EFI_GUID kGuid = "42544F90-B0C2-42F2-884D-2769AE6599C5"_guid;

  // EFI_NOT_READY while neither setup nor a boot flow has been requested.
  EFI_STATUS(EFIAPI* GetPostKeyState)(uint8_t* setupRequested, uint32_t* requestedFlow);
  EFI_STATUS(EFIAPI* StopPostHotKeyPolling)();
  void(EFIAPI* FreezeDrives)();
};
