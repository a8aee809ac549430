// The PCI I/O protocol (UEFI 2.10, 14.4), as far as reading configuration space needs it.
#pragma once

#include "uefi/status.h"
#include "uefi/types.h"

enum EFI_PCI_IO_PROTOCOL_WIDTH : uint32_t {
  EfiPciIoWidthUint8,
  EfiPciIoWidthUint16,
  EfiPciIoWidthUint32,
  EfiPciIoWidthUint64,
};

struct EFI_PCI_IO_PROTOCOL {
  static constexpr EFI_GUID kGuid = "4CF5B200-68B8-4CA5-9EEC-B23E3F50029A"_guid;

  using ConfigAccess = EFI_STATUS(EFIAPI*)(EFI_PCI_IO_PROTOCOL* This, EFI_PCI_IO_PROTOCOL_WIDTH Width, uint32_t Offset,
                                           size_t Count, void* Buffer);

  void* PollMem;
  void* PollIo;
  void* Mem[2];
  void* Io[2];
  struct {
    ConfigAccess Read;
    ConfigAccess Write;
  } Pci;
  void* CopyMem;
  void* Map;
  void* Unmap;
  void* AllocateBuffer;
  void* FreeBuffer;
  void* Flush;
  EFI_STATUS(EFIAPI* GetLocation)
  (EFI_PCI_IO_PROTOCOL* This, size_t* SegmentNumber, size_t* BusNumber, size_t* DeviceNumber, size_t* FunctionNumber);
};
static_assert(offsetof(EFI_PCI_IO_PROTOCOL, GetLocation) == 14 * sizeof(void*));
