// A USB stick whose one partition holds a file system that the platform has no driver for: its partition has Block
// I/O and no Simple File System, and its first block is the volume's boot sector.
#pragma once

#include "base/device_path.h"
#include "uefi/block_io.h"

namespace orvo::test {

struct ForeignStick : EFI_BLOCK_IO_PROTOCOL {
  // `name` goes at offset 3 of the boot sector, as mkfs.exfat and mkntfs put it.
  explicit ForeignStick(AsciiView name, uint8_t usbPort = 7);
  ForeignStick(const ForeignStick&) = delete;
  ~ForeignStick();

  Bytes bootSector;
  EFI_HANDLE partition;
  EFI_BLOCK_IO_MEDIA media;
};

}  // namespace orvo::test
