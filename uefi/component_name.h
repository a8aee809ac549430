// The Component Name protocols: UEFI 2.10, section 11.5. The second differs only in its RFC 4646 language codes.
#pragma once

#include "uefi/status.h"

struct EFI_COMPONENT_NAME2_PROTOCOL {
  static constexpr EFI_GUID kGuid = "6A7A5CFF-E8D9-4F70-BADA-75AB3025CE14"_guid;

  EFI_STATUS(EFIAPI* GetDriverName)(EFI_COMPONENT_NAME2_PROTOCOL*, const char* language, const char16_t** name);
  EFI_STATUS(EFIAPI* GetControllerName)
  (EFI_COMPONENT_NAME2_PROTOCOL*, EFI_HANDLE controller, EFI_HANDLE child, const char* language, const char16_t** name);
  const char* SupportedLanguages;
};

struct EFI_COMPONENT_NAME_PROTOCOL : EFI_COMPONENT_NAME2_PROTOCOL {
  static constexpr EFI_GUID kGuid = "107A772C-D5E1-11D4-9A46-0090273FC14D"_guid;
};
