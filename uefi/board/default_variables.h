// The optional variables in which a board keeps the values that loading the defaults applies.
#pragma once

#include "uefi/types.h"

// Images of NVAR records, as tools/orvo/default_store.py builds them. They override
// the defaults of the forms.
inline constexpr char16_t kStandardDefaultsName[] = u"StdDefaults";
inline constexpr char16_t kManufacturingDefaultsName[] = u"MfgDefaults";
inline constexpr EFI_GUID kDefaultStoreGuid = "4599D26F-1A11-49B8-B91F-858745CFF824"_guid;

// Each has the format of the variable that it is the default of.
inline constexpr char16_t kDefaultBootOrderName[] = u"DefaultBootOrder";
inline constexpr EFI_GUID kDefaultBootOrderGuid = "45CF35F6-0D6E-4D04-856A-0370A5B16F53"_guid;
inline constexpr char16_t kDefaultDriverOrderName[] = u"DefaultDriverOrder";
inline constexpr EFI_GUID kDefaultDriverOrderGuid = "DE788BED-B6E2-4290-BDC8-2ABB65D62178"_guid;
inline constexpr char16_t kDefaultLegacyDevOrderName[] = u"DefaultLegacyDevOrder";
inline constexpr EFI_GUID kDefaultLegacyDevOrderGuid = "3C4EAD08-45AE-4315-8D15-A60EAA8CAF69"_guid;
