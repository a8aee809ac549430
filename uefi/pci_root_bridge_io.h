// The PCI Root Bridge I/O protocol (UEFI 2.10, section 14.2), as far as configuration space needs it.
#pragma once

#include "uefi/status.h"
#include "uefi/types.h"

enum EFI_PCI_ROOT_BRIDGE_IO_PROTOCOL_WIDTH : uint32_t {
  EfiPciWidthUint8,
  EfiPciWidthUint16,
  EfiPciWidthUint32,
  EfiPciWidthUint64,
};

constexpr uint64_t EFI_PCI_ADDRESS(uint8_t bus, uint8_t device, uint8_t function, uint8_t offset) {
  return uint64_t{bus} << 24 | uint64_t{device} << 16 | uint64_t{function} << 8 | offset;
}

struct EFI_PCI_ROOT_BRIDGE_IO_PROTOCOL {
  static constexpr EFI_GUID kGuid = "2F707EBB-4A1A-11D4-9A38-0090273FC14D"_guid;

  using Access = EFI_STATUS(EFIAPI*)(EFI_PCI_ROOT_BRIDGE_IO_PROTOCOL* This, EFI_PCI_ROOT_BRIDGE_IO_PROTOCOL_WIDTH Width,
                                     uint64_t Address, size_t Count, void* Buffer);

  EFI_HANDLE ParentHandle;
  void* PollMem;
  void* PollIo;
  struct {
    Access Read;
    Access Write;
  } Mem, Io, Pci;
};
