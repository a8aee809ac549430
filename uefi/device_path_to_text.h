// The Device Path to Text protocol: UEFI 2.10, section 10.6.2.
#pragma once

#include "uefi/device_path.h"

struct EFI_DEVICE_PATH_TO_TEXT_PROTOCOL {
  static constexpr EFI_GUID kGuid = "8B843E20-8132-4852-90CC-551A4E4A7F1C"_guid;

  void* ConvertDeviceNodeToText;
  char16_t*(EFIAPI* ConvertDevicePathToText)(const EFI_DEVICE_PATH_PROTOCOL*, bool displayOnly, bool allowShortcuts);
};
