// The Driver Binding protocol: UEFI 2.10, section 11.1.
#pragma once

#include "uefi/system_table.h"

struct EFI_DRIVER_BINDING_PROTOCOL {
  static constexpr EFI_GUID kGuid = "18A031AB-B443-4D1A-A5C0-0C09261E9F71"_guid;

  EFI_STATUS(EFIAPI* Supported)
  (EFI_DRIVER_BINDING_PROTOCOL*, EFI_HANDLE controller, EFI_DEVICE_PATH_PROTOCOL* remaining);
  EFI_STATUS(EFIAPI* Start)(EFI_DRIVER_BINDING_PROTOCOL*, EFI_HANDLE controller, EFI_DEVICE_PATH_PROTOCOL* remaining);
  EFI_STATUS(EFIAPI* Stop)
  (EFI_DRIVER_BINDING_PROTOCOL*, EFI_HANDLE controller, size_t childCount, EFI_HANDLE* children);
  uint32_t Version;
  EFI_HANDLE ImageHandle;
  EFI_HANDLE DriverBindingHandle;
};
