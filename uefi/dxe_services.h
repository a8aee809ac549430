// The DXE services table and the architectural protocols that the reference board uses: PI 1.8, volume 2.
#pragma once

#include "uefi/system_table.h"

struct EFI_DXE_SERVICES {
  static constexpr EFI_GUID kGuid = "05AD34BA-6F02-4214-952E-4DA0398E2BB9"_guid;

  EFI_TABLE_HEADER Hdr;
  void* MemoryAndIoSpaceServices[13];
  EFI_STATUS(EFIAPI* Dispatch)();
  void* Schedule;
  void* Trust;
  EFI_STATUS(EFIAPI* ProcessFirmwareVolume)(const void* volume, size_t size, EFI_HANDLE* handle);
};
static_assert(offsetof(EFI_DXE_SERVICES, Dispatch) == 0x80);

inline constexpr EFI_GUID EFI_END_OF_DXE_EVENT_GROUP_GUID = "02CE967A-DD7E-4FFC-9EE7-810CF0470880"_guid;

struct EFI_BDS_ARCH_PROTOCOL {
  static constexpr EFI_GUID kGuid = "665E3FF6-46CC-11D4-9A38-0090273FC14D"_guid;

  void(EFIAPI* Entry)(EFI_BDS_ARCH_PROTOCOL*);
};

inline constexpr uint64_t EFI_MEMORY_RP = 0x2000;

struct EFI_CPU_ARCH_PROTOCOL {
  static constexpr EFI_GUID kGuid = "26BACCB1-6F42-11D4-BCE7-0080C73C8881"_guid;

  void* CacheInterruptAndTimerFunctions[7];
  EFI_STATUS(EFIAPI* SetMemoryAttributes)
  (EFI_CPU_ARCH_PROTOCOL*, EFI_PHYSICAL_ADDRESS base, uint64_t length, uint64_t attributes);
};
