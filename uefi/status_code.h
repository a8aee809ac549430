// Status codes and the Status Code Runtime protocol: PI 1.8, volume 2 section 14.2 and volume 3 chapter 6.
#pragma once

#include "uefi/status.h"

inline constexpr uint32_t EFI_STATUS_CODE_TYPE_MASK = 0xFF;
inline constexpr uint32_t EFI_PROGRESS_CODE = 1;
inline constexpr uint32_t EFI_ERROR_CODE = 2;
inline constexpr uint32_t EFI_DEBUG_CODE = 3;

inline constexpr uint32_t EFI_ERROR_MINOR = 0x40000000;
inline constexpr uint32_t EFI_ERROR_MAJOR = 0x80000000;

struct EFI_STATUS_CODE_DATA {
  uint16_t HeaderSize;
  uint16_t Size;
  EFI_GUID Type;
};
static_assert(sizeof(EFI_STATUS_CODE_DATA) == 20);

enum EFI_STRING_TYPE : uint32_t { EfiStringAscii, EfiStringUnicode, EfiStringToken };

struct EFI_STATUS_CODE_STRING_DATA {
  static constexpr EFI_GUID kGuid = "92D11080-496F-4D95-BE7E-037488382B0A"_guid;

  EFI_STATUS_CODE_DATA DataHeader;
  EFI_STRING_TYPE StringType;
  const char* Ascii;
  uint64_t Unused;  // The rest of a union whose largest member is an HII handle with a token.

  static constexpr EFI_STATUS_CODE_STRING_DATA Of(const char* text) {
    constexpr uint16_t kHeaderSize = sizeof(EFI_STATUS_CODE_DATA);
    return {{kHeaderSize, sizeof(EFI_STATUS_CODE_STRING_DATA) - kHeaderSize, kGuid}, EfiStringAscii, text, 0};
  }
};
static_assert(offsetof(EFI_STATUS_CODE_STRING_DATA, Ascii) == 24);

struct EFI_STATUS_CODE_PROTOCOL {
  static constexpr EFI_GUID kGuid = "D2B2B828-0826-48A7-B3DF-983C006024F0"_guid;

  EFI_STATUS(EFIAPI* ReportStatusCode)
  (uint32_t type, uint32_t value, uint32_t instance, const EFI_GUID* caller, const EFI_STATUS_CODE_DATA* data);
};

// The router's side for listeners: PI 1.8, volume 3, section 7.2.
using EFI_RSC_HANDLER_CALLBACK = EFI_STATUS(EFIAPI*)(uint32_t type, uint32_t value, uint32_t instance,
                                                     const EFI_GUID* caller, const EFI_STATUS_CODE_DATA* data);

struct EFI_RSC_HANDLER_PROTOCOL {
  static constexpr EFI_GUID kGuid = "86212936-0E76-41C8-A03A-2AF2FC1C39E2"_guid;

  EFI_STATUS(EFIAPI* Register)(EFI_RSC_HANDLER_CALLBACK, EFI_TPL);
  EFI_STATUS(EFIAPI* Unregister)(EFI_RSC_HANDLER_CALLBACK);
};
