// The Unicode Collation protocol (UEFI 2.10, section 21.1), as far as names and IFR expressions need it.
#pragma once

#include "uefi/types.h"

struct EFI_UNICODE_COLLATION_PROTOCOL {
  static constexpr EFI_GUID kGuid = "A4C751FC-23AE-4C3E-92E9-4964CF63F349"_guid;
  static constexpr EFI_GUID kFirstVersionGuid = "1D85CD7F-F43D-11D2-9A0C-0090273FC14D"_guid;

  void* StriColl;
  bool(EFIAPI* MetaiMatch)(EFI_UNICODE_COLLATION_PROTOCOL*, const char16_t* text, const char16_t* pattern);
  void(EFIAPI* StrLwr)(EFI_UNICODE_COLLATION_PROTOCOL*, char16_t* text);
  void(EFIAPI* StrUpr)(EFI_UNICODE_COLLATION_PROTOCOL*, char16_t* text);
  void* FatToStr;
  void* StrToFat;
  const char* SupportedLanguages;
};
