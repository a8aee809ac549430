// What the network protocols share: addresses, data fragments and service binding (UEFI 2.10, sections 2.3.1 and 11.6).
#pragma once

#include <array>

#include "uefi/status.h"

using EFI_IPv4_ADDRESS = std::array<uint8_t, 4>;
using EFI_MAC_ADDRESS = std::array<uint8_t, 32>;

struct EFI_FRAGMENT_DATA {
  uint32_t FragmentLength;
  void* FragmentBuffer;
};

// Each protocol that has children names the GUID of its binding as kServiceGuid.
struct EFI_SERVICE_BINDING_PROTOCOL {
  EFI_STATUS(EFIAPI* CreateChild)(EFI_SERVICE_BINDING_PROTOCOL*, EFI_HANDLE* child);
  EFI_STATUS(EFIAPI* DestroyChild)(EFI_SERVICE_BINDING_PROTOCOL*, EFI_HANDLE child);
};

// The start of every completion token.
struct EFI_COMPLETION_TOKEN {
  EFI_EVENT Event;
  EFI_STATUS Status;
};

// Only ever held open, never called.
struct EFI_IP4_PROTOCOL {
  static constexpr EFI_GUID kGuid = "41D94CD2-35B6-455A-8258-D4E51334AADD"_guid;
  static constexpr EFI_GUID kServiceGuid = "C51711E7-B4BF-404A-BFB8-0A048EF1FFE4"_guid;
};
