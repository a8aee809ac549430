// The basic types of UEFI 2.10, section 2.3, for x86-64. UINTN is size_t, CHAR16 is char16_t and BOOLEAN is bool.
#pragma once

#include <cstddef>
#include <cstdint>

#define EFIAPI __attribute__((ms_abi))

using EFI_STATUS = uint64_t;
using EFI_HANDLE = void*;
using EFI_HII_HANDLE = void*;
using EFI_EVENT = void*;
using EFI_TPL = size_t;
using EFI_LBA = uint64_t;
using EFI_PHYSICAL_ADDRESS = uint64_t;

struct EFI_GUID {
  uint32_t Data1;
  uint16_t Data2;
  uint16_t Data3;
  uint8_t Data4[8];

  friend constexpr bool operator==(const EFI_GUID&, const EFI_GUID&) = default;
};
static_assert(sizeof(EFI_GUID) == 16);

void MalformedGuidLiteral();  // Never defined: reaching it at compile time is the error message.

// A GUID in its usual text form: "8A91B1E1-56C7-4ADC-ABEB-1C2CA1729EFF"_guid.
consteval EFI_GUID operator""_guid(const char* text, size_t length) {
  if (length != 36 || text[8] != '-' || text[13] != '-' || text[18] != '-' || text[23] != '-') MalformedGuidLiteral();
  auto hex = [&text](int digits) {
    if (*text == '-') ++text;
    uint32_t value = 0;
    for (; digits > 0; --digits) {
      const char digit = static_cast<char>(*text++ | 0x20);
      if ((digit < '0' || digit > '9') && (digit < 'a' || digit > 'f')) MalformedGuidLiteral();
      value = value * 16 + static_cast<uint32_t>(digit <= '9' ? digit - '0' : digit - 'a' + 10);
    }
    return value;
  };
  EFI_GUID guid{hex(8), static_cast<uint16_t>(hex(4)), static_cast<uint16_t>(hex(4)), {}};
  for (uint8_t& byte : guid.Data4) byte = static_cast<uint8_t>(hex(2));
  return guid;
}

struct EFI_TIME {
  uint16_t Year;
  uint8_t Month;
  uint8_t Day;
  uint8_t Hour;
  uint8_t Minute;
  uint8_t Second;
  uint8_t Pad1;
  uint32_t Nanosecond;
  int16_t TimeZone;
  uint8_t Daylight;
  uint8_t Pad2;
};
static_assert(sizeof(EFI_TIME) == 16);

inline constexpr int16_t EFI_UNSPECIFIED_TIMEZONE = 0x07FF;
