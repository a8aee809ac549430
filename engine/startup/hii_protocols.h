// The platform's HII protocols.
#pragma once

#include "base/state_reset.h"
#include "uefi/hii_config.h"
#include "uefi/hii_database.h"
#include "uefi/hii_font.h"
#include "uefi/hii_string.h"

namespace orvo {

struct HiiProtocols {
  EFI_HII_FONT_PROTOCOL* font = nullptr;
  EFI_HII_DATABASE_PROTOCOL* database = nullptr;
  EFI_HII_STRING_PROTOCOL* string = nullptr;
  EFI_HII_CONFIG_ROUTING_PROTOCOL* configRouting = nullptr;
  bool operator==(const HiiProtocols&) const = default;
};

// The driver does not start without all four, so they can be used unchecked.
inline HiiProtocols gHii;

// Forgets the protocols located at the entry, as at power-on.
inline void ResetHiiProtocols() { gHii = {}; }
inline const StateReset kHiiProtocolsReset{StateLayer::Engine, StateLife::Boot, ResetHiiProtocols,
                                           [] { return AreDefault(gHii); }};

EFI_STATUS LocateHiiProtocols();

}  // namespace orvo
