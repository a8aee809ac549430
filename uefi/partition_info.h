// The Partition Information protocol (UEFI 2.10, section 13.18), with the GPT partition entry (section 5.3.3).
#pragma once

#include <cstddef>

#include "uefi/types.h"

struct [[gnu::packed]] EFI_PARTITION_ENTRY {
  EFI_GUID PartitionTypeGUID;
  EFI_GUID UniquePartitionGUID;
  uint64_t StartingLBA;
  uint64_t EndingLBA;
  uint64_t Attributes;
  char16_t PartitionName[36];  // UTF-16, ended by a zero unless it fills the field.
};
static_assert(offsetof(EFI_PARTITION_ENTRY, PartitionName) == 56 && sizeof(EFI_PARTITION_ENTRY) == 128);

struct [[gnu::packed]] EFI_PARTITION_INFO_PROTOCOL {
  static constexpr EFI_GUID kGuid = "8CF2F62C-BC9B-4821-808D-EC9EC421A1A0"_guid;
  static constexpr uint32_t kTypeOther = 0;
  static constexpr uint32_t kTypeMbr = 1;
  static constexpr uint32_t kTypeGpt = 2;

  uint32_t Revision;
  uint32_t Type;
  uint8_t System;  // 1 for an EFI system partition.
  uint8_t Reserved[7];
  union [[gnu::packed]] {
    uint8_t Mbr[16];
    EFI_PARTITION_ENTRY Gpt;
  } Info;
};
static_assert(offsetof(EFI_PARTITION_INFO_PROTOCOL, Info) == 16 && sizeof(EFI_PARTITION_INFO_PROTOCOL) == 144);
