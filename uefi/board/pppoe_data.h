// The running PPPoE session, published for the board's driver that carries IP packets in its frames (RFC 2516).
#pragma once

#include <array>

#include "uefi/types.h"

using EthernetAddress = std::array<uint8_t, 6>;

struct OrvoPppoeData {
  static constexpr EFI_GUID kGuid = "A9ED37BF-4A20-469B-86C2-B90FB6F3F7F4"_guid;

  uint8_t Active;
  EthernetAddress ClientAddress;
  EthernetAddress ServerAddress;
  uint8_t reserved;
  uint16_t EtherType;
  uint8_t VersionType;
  uint8_t Code;
  uint16_t SessionId;  // In network order, unlike the other numbers.
  uint16_t Protocol;
};
static_assert(sizeof(OrvoPppoeData) == 22 && offsetof(OrvoPppoeData, EtherType) == 14);
