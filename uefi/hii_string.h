// The HII String protocol: UEFI 2.10, section 34.3.
#pragma once

#include "uefi/hii.h"

struct EFI_FONT_INFO;

struct EFI_HII_STRING_PROTOCOL {
  static constexpr EFI_GUID kGuid = "0FD96974-23AA-4CDC-B9CB-98D17750322A"_guid;

  EFI_STATUS(EFIAPI* NewString)
  (const EFI_HII_STRING_PROTOCOL*, EFI_HII_HANDLE, EFI_STRING_ID* id, const char* language,
   const char16_t* languageName, const char16_t* text, const EFI_FONT_INFO*);
  EFI_STATUS(EFIAPI* GetString)
  (const EFI_HII_STRING_PROTOCOL*, const char* language, EFI_HII_HANDLE, EFI_STRING_ID, char16_t* text, size_t* size,
   EFI_FONT_INFO**);
  EFI_STATUS(EFIAPI* SetString)
  (const EFI_HII_STRING_PROTOCOL*, EFI_HII_HANDLE, EFI_STRING_ID, const char* language, const char16_t* text,
   const EFI_FONT_INFO*);
  EFI_STATUS(EFIAPI* GetLanguages)(const EFI_HII_STRING_PROTOCOL*, EFI_HII_HANDLE, char* languages, size_t* size);
  void* GetSecondaryLanguages;
};
