// The Block I/O and Disk I/O protocols: UEFI 2.10, sections 13.7 and 13.9.
#pragma once

#include "uefi/status.h"

struct EFI_BLOCK_IO_MEDIA {
  uint32_t MediaId;
  bool RemovableMedia;
  bool MediaPresent;
  bool LogicalPartition;
  bool ReadOnly;
  bool WriteCaching;
  uint32_t BlockSize;
  uint32_t IoAlign;
  EFI_LBA LastBlock;
};
static_assert(offsetof(EFI_BLOCK_IO_MEDIA, LastBlock) == 24);

struct EFI_BLOCK_IO_PROTOCOL {
  static constexpr EFI_GUID kGuid = "964E5B21-6459-11D2-8E39-00A0C969723B"_guid;

  uint64_t Revision;
  EFI_BLOCK_IO_MEDIA* Media;
  EFI_STATUS(EFIAPI* Reset)(EFI_BLOCK_IO_PROTOCOL*, bool extendedVerification);
  EFI_STATUS(EFIAPI* ReadBlocks)(EFI_BLOCK_IO_PROTOCOL*, uint32_t mediaId, EFI_LBA, size_t size, void* buffer);
  EFI_STATUS(EFIAPI* WriteBlocks)(EFI_BLOCK_IO_PROTOCOL*, uint32_t mediaId, EFI_LBA, size_t size, const void* buffer);
  EFI_STATUS(EFIAPI* FlushBlocks)(EFI_BLOCK_IO_PROTOCOL*);
};

struct EFI_DISK_IO_PROTOCOL {
  static constexpr EFI_GUID kGuid = "CE345171-BA0B-11D2-8E4F-00A0C969723B"_guid;

  uint64_t Revision;
  EFI_STATUS(EFIAPI* ReadDisk)(EFI_DISK_IO_PROTOCOL*, uint32_t mediaId, uint64_t offset, size_t size, void* buffer);
  EFI_STATUS(EFIAPI* WriteDisk)
  (EFI_DISK_IO_PROTOCOL*, uint32_t mediaId, uint64_t offset, size_t size, const void* buffer);
};
