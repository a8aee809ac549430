// The 16-bit variables from which the forms learn how many rows their boot lists have. They last for one boot.
#pragma once

#include "uefi/types.h"

struct CountVariable {
  const char16_t* name;
  EFI_GUID guid;
};

inline constexpr EFI_GUID kBootManagerGuid = "B4909CF3-7B93-4751-9BD8-5BA8220B9BB2"_guid;
inline constexpr EFI_GUID kLegacyDevOrderGuid = "A56074DB-65FE-45F7-BD21-2D2BDD8E9652"_guid;

inline constexpr CountVariable kBootManagerCount{u"BootManager", kBootManagerGuid};
inline constexpr CountVariable kDriverManagerCount{u"DriverManager", "C0B4FB05-15E5-4588-9FE9-B3D39C067715"_guid};
inline constexpr CountVariable kBootNowCount{u"BootNowCount", "052E6EB0-F240-42C5-8309-45874545C6B4"_guid};
inline constexpr CountVariable kLegacyGroupCount{u"LegacyDev", kLegacyDevOrderGuid};
inline constexpr CountVariable kLegacyGroupSelector{u"LegacyGroup", kLegacyDevOrderGuid};
