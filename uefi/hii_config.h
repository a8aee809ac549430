// The HII Config Routing and Config Access protocols: UEFI 2.10, sections 35.4 and 35.5.
#pragma once

#include "uefi/hii.h"

union EFI_IFR_TYPE_VALUE;  // uefi/hii_ifr.h

struct EFI_HII_CONFIG_ROUTING_PROTOCOL {
  static constexpr EFI_GUID kGuid = "587E72D7-CC50-4F79-8209-CA291FC1A10F"_guid;

  EFI_STATUS(EFIAPI* ExtractConfig)
  (const EFI_HII_CONFIG_ROUTING_PROTOCOL*, const char16_t* request, const char16_t** progress, char16_t** results);
  EFI_STATUS(EFIAPI* ExportConfig)(const EFI_HII_CONFIG_ROUTING_PROTOCOL*, char16_t** results);
  EFI_STATUS(EFIAPI* RouteConfig)
  (const EFI_HII_CONFIG_ROUTING_PROTOCOL*, const char16_t* configuration, const char16_t** progress);
  EFI_STATUS(EFIAPI* BlockToConfig)
  (const EFI_HII_CONFIG_ROUTING_PROTOCOL*, const char16_t* request, const uint8_t* block, size_t blockSize,
   char16_t** configuration, const char16_t** progress);
  EFI_STATUS(EFIAPI* ConfigToBlock)
  (const EFI_HII_CONFIG_ROUTING_PROTOCOL*, const char16_t* configuration, uint8_t* block, size_t* blockSize,
   const char16_t** progress);
  void* GetAltConfig;
};

using EFI_BROWSER_ACTION = size_t;
inline constexpr EFI_BROWSER_ACTION EFI_BROWSER_ACTION_CHANGING = 0;
inline constexpr EFI_BROWSER_ACTION EFI_BROWSER_ACTION_CHANGED = 1;
inline constexpr EFI_BROWSER_ACTION EFI_BROWSER_ACTION_RETRIEVE = 2;
inline constexpr EFI_BROWSER_ACTION EFI_BROWSER_ACTION_FORM_OPEN = 3;
inline constexpr EFI_BROWSER_ACTION EFI_BROWSER_ACTION_FORM_CLOSE = 4;
inline constexpr EFI_BROWSER_ACTION EFI_BROWSER_ACTION_DEFAULT_STANDARD = 0x1000;
inline constexpr EFI_BROWSER_ACTION EFI_BROWSER_ACTION_DEFAULT_MANUFACTURING = 0x1001;
inline constexpr EFI_BROWSER_ACTION EFI_BROWSER_ACTION_DEFAULT_SAFE = 0x1002;
// The first of 0x1000 actions each, for the default stores of the same range.
inline constexpr EFI_BROWSER_ACTION EFI_BROWSER_ACTION_DEFAULT_PLATFORM = 0x2000;
inline constexpr EFI_BROWSER_ACTION EFI_BROWSER_ACTION_DEFAULT_HARDWARE = 0x3000;
inline constexpr EFI_BROWSER_ACTION EFI_BROWSER_ACTION_DEFAULT_FIRMWARE = 0x4000;

using EFI_BROWSER_ACTION_REQUEST = size_t;
inline constexpr EFI_BROWSER_ACTION_REQUEST EFI_BROWSER_ACTION_REQUEST_NONE = 0;
inline constexpr EFI_BROWSER_ACTION_REQUEST EFI_BROWSER_ACTION_REQUEST_RESET = 1;
inline constexpr EFI_BROWSER_ACTION_REQUEST EFI_BROWSER_ACTION_REQUEST_SUBMIT = 2;
inline constexpr EFI_BROWSER_ACTION_REQUEST EFI_BROWSER_ACTION_REQUEST_EXIT = 3;
inline constexpr EFI_BROWSER_ACTION_REQUEST EFI_BROWSER_ACTION_REQUEST_FORM_SUBMIT_EXIT = 4;
inline constexpr EFI_BROWSER_ACTION_REQUEST EFI_BROWSER_ACTION_REQUEST_FORM_DISCARD_EXIT = 5;
inline constexpr EFI_BROWSER_ACTION_REQUEST EFI_BROWSER_ACTION_REQUEST_FORM_APPLY = 6;
inline constexpr EFI_BROWSER_ACTION_REQUEST EFI_BROWSER_ACTION_REQUEST_FORM_DISCARD = 7;

struct EFI_HII_CONFIG_ACCESS_PROTOCOL {
  static constexpr EFI_GUID kGuid = "330D4706-F2A0-4E4F-A369-B66FA8D54385"_guid;

  EFI_STATUS(EFIAPI* ExtractConfig)
  (const EFI_HII_CONFIG_ACCESS_PROTOCOL*, const char16_t* request, const char16_t** progress, char16_t** results);
  EFI_STATUS(EFIAPI* RouteConfig)
  (const EFI_HII_CONFIG_ACCESS_PROTOCOL*, const char16_t* configuration, const char16_t** progress);
  EFI_STATUS(EFIAPI* Callback)
  (const EFI_HII_CONFIG_ACCESS_PROTOCOL*, EFI_BROWSER_ACTION, EFI_QUESTION_ID, uint8_t type, EFI_IFR_TYPE_VALUE* value,
   EFI_BROWSER_ACTION_REQUEST* request);
};
