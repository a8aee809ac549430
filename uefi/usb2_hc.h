// The USB 2 host controller protocol (UEFI 2.10, 17.1), as far as asking a root hub port for its device needs it.
#pragma once

#include "uefi/status.h"
#include "uefi/types.h"

struct EFI_USB_PORT_STATUS {
  uint16_t PortStatus;
  uint16_t PortChangeStatus;
};
static_assert(sizeof(EFI_USB_PORT_STATUS) == 4);

inline constexpr uint16_t USB_PORT_STAT_CONNECTION = 0x0001;

struct EFI_USB2_HC_PROTOCOL {
  static constexpr EFI_GUID kGuid = "3E745226-9818-45B6-A2AC-D7CD0E8BA2BC"_guid;

  void* GetCapability;
  void* Reset;
  void* GetState;
  void* SetState;
  void* ControlTransfer;
  void* BulkTransfer;
  void* AsyncInterruptTransfer;
  void* SyncInterruptTransfer;
  void* IsochronousTransfer;
  void* AsyncIsochronousTransfer;
  // PortNumber counts from 0, as the Parent Port Number of a USB device path node does.
  EFI_STATUS(EFIAPI* GetRootHubPortStatus)
  (EFI_USB2_HC_PROTOCOL* This, uint8_t PortNumber, EFI_USB_PORT_STATUS* PortStatus);
  void* SetRootHubPortFeature;
  void* ClearRootHubPortFeature;
  uint16_t MajorRevision;
  uint16_t MinorRevision;
};
static_assert(offsetof(EFI_USB2_HC_PROTOCOL, GetRootHubPortStatus) == 80);
static_assert(offsetof(EFI_USB2_HC_PROTOCOL, MajorRevision) == 104);
