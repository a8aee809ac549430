// The UDP4 protocol: UEFI 2.10, section 30.1.
#pragma once

#include "uefi/network.h"

struct EFI_UDP4_CONFIG_DATA {
  bool AcceptBroadcast;
  bool AcceptPromiscuous;
  bool AcceptAnyPort;
  bool AllowDuplicatePort;
  uint8_t TypeOfService;
  uint8_t TimeToLive;
  bool DoNotFragment;
  uint32_t ReceiveTimeout;
  uint32_t TransmitTimeout;
  bool UseDefaultAddress;
  EFI_IPv4_ADDRESS StationAddress;
  EFI_IPv4_ADDRESS SubnetMask;
  uint16_t StationPort;
  EFI_IPv4_ADDRESS RemoteAddress;
  uint16_t RemotePort;
};
static_assert(sizeof(EFI_UDP4_CONFIG_DATA) == 36);

struct EFI_UDP4_SESSION_DATA {
  EFI_IPv4_ADDRESS SourceAddress;
  uint16_t SourcePort;
  EFI_IPv4_ADDRESS DestinationAddress;
  uint16_t DestinationPort;
};
static_assert(sizeof(EFI_UDP4_SESSION_DATA) == 12);

struct EFI_UDP4_RECEIVE_DATA {
  EFI_TIME TimeStamp;
  EFI_EVENT RecycleSignal;
  EFI_UDP4_SESSION_DATA UdpSession;
  uint32_t DataLength;
  uint32_t FragmentCount;
  EFI_FRAGMENT_DATA FragmentTable[1];
};
static_assert(offsetof(EFI_UDP4_RECEIVE_DATA, FragmentTable) == 48);

struct EFI_UDP4_TRANSMIT_DATA {
  EFI_UDP4_SESSION_DATA* UdpSessionData;
  EFI_IPv4_ADDRESS* GatewayAddress;
  uint32_t DataLength;
  uint32_t FragmentCount;
  EFI_FRAGMENT_DATA FragmentTable[1];
};

struct EFI_UDP4_COMPLETION_TOKEN : EFI_COMPLETION_TOKEN {
  union {
    EFI_UDP4_RECEIVE_DATA* RxData;
    EFI_UDP4_TRANSMIT_DATA* TxData;
  };
};

struct EFI_UDP4_PROTOCOL {
  static constexpr EFI_GUID kGuid = "3AD9DF29-4501-478D-B1F8-7F7FE70E50F3"_guid;
  static constexpr EFI_GUID kServiceGuid = "83F01464-99BD-45E5-B383-AF6305D8E9E6"_guid;

  EFI_STATUS(EFIAPI* GetModeData)(EFI_UDP4_PROTOCOL*, EFI_UDP4_CONFIG_DATA*, void* ip4, void* mnp, void* snp);
  EFI_STATUS(EFIAPI* Configure)(EFI_UDP4_PROTOCOL*, const EFI_UDP4_CONFIG_DATA*);
  void* Groups;
  EFI_STATUS(EFIAPI* Routes)
  (EFI_UDP4_PROTOCOL*, bool remove, const EFI_IPv4_ADDRESS* subnet, const EFI_IPv4_ADDRESS* mask,
   const EFI_IPv4_ADDRESS* gateway);
  EFI_STATUS(EFIAPI* Transmit)(EFI_UDP4_PROTOCOL*, EFI_UDP4_COMPLETION_TOKEN*);
  EFI_STATUS(EFIAPI* Receive)(EFI_UDP4_PROTOCOL*, EFI_UDP4_COMPLETION_TOKEN*);
  EFI_STATUS(EFIAPI* Cancel)(EFI_UDP4_PROTOCOL*, EFI_UDP4_COMPLETION_TOKEN*);
  EFI_STATUS(EFIAPI* Poll)(EFI_UDP4_PROTOCOL*);
};
