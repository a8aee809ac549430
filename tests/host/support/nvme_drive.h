// An NVMe drive on the root bus: its controller answers Identify Controller with a serial number and a model padded
// with blanks to their fixed widths, as QEMU's does, and each of its namespaces is a disk.
#pragma once

#include "base/device_path.h"
#include "uefi/block_io.h"
#include "uefi/nvme_pass_thru.h"

namespace orvo::test {

struct NvmeDrive : EFI_NVM_EXPRESS_PASS_THRU_PROTOCOL {
  NvmeDrive(uint8_t pciDevice, Ascii model, uint64_t bytes);
  NvmeDrive(const NvmeDrive&) = delete;

  // Another namespace after the first; its disk.
  EFI_HANDLE AddNamespace(uint32_t id);

  Ascii model;
  EFI_NVM_EXPRESS_PASS_THRU_MODE mode{.IoAlign = 64};
  DevicePath path;  // The first namespace's.
  EFI_HANDLE disk;
  EFI_BLOCK_IO_MEDIA media;
  EFI_BLOCK_IO_PROTOCOL blocks{.Media = &media};
};

}  // namespace orvo::test
