// The Form Browser 2 protocol: UEFI 2.10, section 35.6.
#pragma once

#include "uefi/hii_config.h"

struct EFI_SCREEN_DESCRIPTOR {
  size_t LeftColumn;
  size_t RightColumn;
  size_t TopRow;
  size_t BottomRow;
};

struct EFI_FORM_BROWSER2_PROTOCOL {
  static constexpr EFI_GUID kGuid = "B9D4C360-BCFB-4F9B-9298-53C136982258"_guid;

  EFI_STATUS(EFIAPI* SendForm)
  (const EFI_FORM_BROWSER2_PROTOCOL*, EFI_HII_HANDLE* handles, size_t handleCount, const EFI_GUID* formSetGuid,
   EFI_FORM_ID, const EFI_SCREEN_DESCRIPTOR*, EFI_BROWSER_ACTION_REQUEST* request);
  EFI_STATUS(EFIAPI* BrowserCallback)
  (const EFI_FORM_BROWSER2_PROTOCOL*, size_t* resultsSize, char16_t* results, bool retrieve,
   const EFI_GUID* variableGuid, const char16_t* variableName);
};
