// The Legacy BIOS protocol (Compatibility Support Module specification 0.98, chapter 3), as far as booting needs it.
#pragma once

#include "uefi/device_path.h"
#include "uefi/status.h"
#include "uefi/types.h"

inline constexpr uint16_t BBS_FLOPPY = 0x01;
inline constexpr uint16_t BBS_HARDDISK = 0x02;
inline constexpr uint16_t BBS_CDROM = 0x03;
inline constexpr uint16_t BBS_PCMCIA = 0x04;
inline constexpr uint16_t BBS_USB = 0x05;
inline constexpr uint16_t BBS_EMBED_NETWORK = 0x06;
inline constexpr uint16_t BBS_BEV_DEVICE = 0x80;

inline constexpr uint16_t BBS_DO_NOT_BOOT_FROM = 0xFFFC;
inline constexpr uint16_t BBS_LOWEST_PRIORITY = 0xFFFD;
inline constexpr uint16_t BBS_UNPRIORITIZED_ENTRY = 0xFFFE;
inline constexpr uint16_t BBS_IGNORE_ENTRY = 0xFFFF;

#pragma pack(push, 1)
struct BBS_TABLE {
  uint16_t BootPriority;
  uint32_t Bus;
  uint32_t Device;
  uint32_t Function;
  uint8_t Class;
  uint8_t SubClass;
  uint16_t MfgStringOffset;
  uint16_t MfgStringSegment;
  uint16_t DeviceType;
  uint16_t StatusFlags;
  uint16_t BootHandlerOffset;
  uint16_t BootHandlerSegment;
  uint16_t DescStringOffset;
  uint16_t DescStringSegment;
  uint32_t InitPerReserved;
  uint32_t AdditionalIrq13Handler;
  uint32_t AdditionalIrq18Handler;
  uint32_t AdditionalIrq19Handler;
  uint32_t AdditionalIrq40Handler;
  uint8_t AssignedDriveNumber;
  uint32_t AdditionalIrq41Handler;
  uint32_t AdditionalIrq46Handler;
  EFI_HANDLE DeviceHandle;  // The two vendor fields, IBV1 and IBV2.
};

struct HDD_INFO {
  uint16_t Status;
  uint32_t Bus;
  uint32_t Device;
  uint32_t Function;
  uint16_t CommandBaseAddress;
  uint16_t ControlBaseAddress;
  uint16_t BusMasterAddress;
  uint8_t HddIrq;
  uint16_t IdentifyDrive[2][256];  // Master, then slave.
};
#pragma pack(pop)
static_assert(sizeof(BBS_TABLE) == 69 && offsetof(BBS_TABLE, DeviceType) == 20);
static_assert(offsetof(BBS_TABLE, AssignedDriveNumber) == 52 && offsetof(BBS_TABLE, DeviceHandle) == 61);
static_assert(sizeof(HDD_INFO) == 1045);

struct EFI_LEGACY_BIOS_PROTOCOL {
  static constexpr EFI_GUID kGuid = "DB9A1E3D-45CB-4ABB-853B-E5387FDB2E2D"_guid;

  void* Int86;
  void* FarCall86;
  void* CheckPciRom;
  void* InstallPciRom;
  EFI_STATUS(EFIAPI* LegacyBoot)
  (EFI_LEGACY_BIOS_PROTOCOL* This, const EFI_DEVICE_PATH_PROTOCOL* BootOption, uint32_t LoadOptionsSize,
   void* LoadOptions);
  void* UpdateKeyboardLedStatus;
  EFI_STATUS(EFIAPI* GetBbsInfo)
  (EFI_LEGACY_BIOS_PROTOCOL* This, uint16_t* HddCount, HDD_INFO** HddInfo, uint16_t* BbsCount, BBS_TABLE** BbsTable);
};
