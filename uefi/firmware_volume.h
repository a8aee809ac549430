// Firmware volumes, files and sections, and the Firmware Volume 2 protocol: PI 1.8, volume 3.
#pragma once

#include "uefi/status.h"

inline constexpr uint32_t EFI_FVH_SIGNATURE = 0x4856465F;  // "_FVH"

// Followed by the block map.
struct EFI_FIRMWARE_VOLUME_HEADER {
  uint8_t ZeroVector[16];
  EFI_GUID FileSystemGuid;
  uint64_t FvLength;
  uint32_t Signature;
  uint32_t Attributes;
  uint16_t HeaderLength;
  uint16_t Checksum;
  uint16_t ExtHeaderOffset;
  uint8_t Reserved;
  uint8_t Revision;
};
static_assert(sizeof(EFI_FIRMWARE_VOLUME_HEADER) == 56);

inline constexpr uint8_t EFI_FV_FILETYPE_ALL = 0x00;
inline constexpr uint8_t EFI_FV_FILETYPE_RAW = 0x01;
inline constexpr uint8_t EFI_FV_FILETYPE_FREEFORM = 0x02;
inline constexpr uint8_t EFI_FV_FILETYPE_DRIVER = 0x07;
inline constexpr uint8_t EFI_FV_FILETYPE_APPLICATION = 0x09;
inline constexpr uint8_t EFI_FV_FILETYPE_FIRMWARE_VOLUME_IMAGE = 0x0B;
inline constexpr uint8_t EFI_FV_FILETYPE_FFS_PAD = 0xF0;

inline constexpr uint8_t FFS_ATTRIB_LARGE_FILE = 0x01;

// A large file's 64-bit size follows the header.
struct EFI_FFS_FILE_HEADER {
  EFI_GUID Name;
  uint16_t IntegrityCheck;
  uint8_t Type;
  uint8_t Attributes;
  uint32_t Size : 24;
  uint32_t State : 8;
};
static_assert(sizeof(EFI_FFS_FILE_HEADER) == 24);

inline constexpr uint8_t EFI_SECTION_COMPRESSION = 0x01;
inline constexpr uint8_t EFI_SECTION_GUID_DEFINED = 0x02;
inline constexpr uint8_t EFI_SECTION_PE32 = 0x10;
inline constexpr uint8_t EFI_SECTION_USER_INTERFACE = 0x15;
inline constexpr uint8_t EFI_SECTION_FIRMWARE_VOLUME_IMAGE = 0x17;
inline constexpr uint8_t EFI_SECTION_FREEFORM_SUBTYPE_GUID = 0x18;
inline constexpr uint8_t EFI_SECTION_RAW = 0x19;

// With Size 0xFFFFFF a 32-bit size follows the header.
struct EFI_COMMON_SECTION_HEADER {
  uint32_t Size : 24;
  uint32_t Type : 8;
};
static_assert(sizeof(EFI_COMMON_SECTION_HEADER) == 4);

struct EFI_FIRMWARE_VOLUME2_PROTOCOL {
  static constexpr EFI_GUID kGuid = "220E73B6-6BDB-4413-8405-B974B108619A"_guid;

  void* GetVolumeAttributes;
  void* SetVolumeAttributes;
  EFI_STATUS(EFIAPI* ReadFile)
  (const EFI_FIRMWARE_VOLUME2_PROTOCOL*, const EFI_GUID* name, void** buffer, size_t* size, uint8_t* type,
   uint32_t* attributes, uint32_t* authentication);
  EFI_STATUS(EFIAPI* ReadSection)
  (const EFI_FIRMWARE_VOLUME2_PROTOCOL*, const EFI_GUID* name, uint8_t type, size_t instance, void** buffer,
   size_t* size, uint32_t* authentication);
  void* WriteFile;
  EFI_STATUS(EFIAPI* GetNextFile)
  (const EFI_FIRMWARE_VOLUME2_PROTOCOL*, void* key, uint8_t* type, EFI_GUID* name, uint32_t* attributes, size_t* size);
  uint32_t KeySize;
  EFI_HANDLE ParentHandle;
};
