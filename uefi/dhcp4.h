// The DHCP4 protocol: UEFI 2.10, section 29.2.
#pragma once

#include "uefi/network.h"

enum EFI_DHCP4_STATE : uint32_t { Dhcp4Stopped, Dhcp4Init, Dhcp4Selecting, Dhcp4Requesting, Dhcp4Bound };

struct EFI_DHCP4_CONFIG_DATA {
  uint32_t DiscoverTryCount;
  uint32_t* DiscoverTimeout;
  uint32_t RequestTryCount;
  uint32_t* RequestTimeout;
  EFI_IPv4_ADDRESS ClientAddress;
  void* Dhcp4Callback;
  void* CallbackContext;
  uint32_t OptionCount;
  const uint8_t* const* OptionList;  // Each option as on the wire: code, length, data.
};
static_assert(sizeof(EFI_DHCP4_CONFIG_DATA) == 72);

// A message as the protocol hands it over: Dhcp4 holds Length bytes, from the fixed header to the last option.
#pragma pack(push, 1)
struct EFI_DHCP4_PACKET {
  uint32_t Size;
  uint32_t Length;
  uint8_t Dhcp4[1];
};
#pragma pack(pop)
static_assert(offsetof(EFI_DHCP4_PACKET, Dhcp4) == 8);

struct EFI_DHCP4_MODE_DATA {
  EFI_DHCP4_STATE State;
  EFI_DHCP4_CONFIG_DATA ConfigData;
  EFI_IPv4_ADDRESS ClientAddress;
  EFI_MAC_ADDRESS ClientMacAddress;
  EFI_IPv4_ADDRESS ServerAddress;
  EFI_IPv4_ADDRESS RouterAddress;
  EFI_IPv4_ADDRESS SubnetMask;
  uint32_t LeaseTime;
  const EFI_DHCP4_PACKET* ReplyPacket;
};
static_assert(sizeof(EFI_DHCP4_MODE_DATA) == 144);

struct EFI_DHCP4_PROTOCOL {
  static constexpr EFI_GUID kGuid = "8A219718-4EF5-4761-91C8-C0F04BDA9E56"_guid;
  static constexpr EFI_GUID kServiceGuid = "9D9A39D8-BD42-4A73-A4D5-8EE94BE11380"_guid;

  EFI_STATUS(EFIAPI* GetModeData)(EFI_DHCP4_PROTOCOL*, EFI_DHCP4_MODE_DATA*);
  EFI_STATUS(EFIAPI* Configure)(EFI_DHCP4_PROTOCOL*, const EFI_DHCP4_CONFIG_DATA*);
  EFI_STATUS(EFIAPI* Start)(EFI_DHCP4_PROTOCOL*, EFI_EVENT completion);
  void* RenewRebind;
  void* Release;
  EFI_STATUS(EFIAPI* Stop)(EFI_DHCP4_PROTOCOL*);
};
