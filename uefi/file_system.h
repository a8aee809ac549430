// The Simple File System and File protocols: UEFI 2.10, sections 13.4 and 13.5.
#pragma once

#include "uefi/status.h"

inline constexpr uint64_t EFI_FILE_MODE_READ = 0x1;
inline constexpr uint64_t EFI_FILE_MODE_WRITE = 0x2;
inline constexpr uint64_t EFI_FILE_MODE_CREATE = 1ULL << 63;

inline constexpr uint64_t EFI_FILE_READ_ONLY = 0x01;
inline constexpr uint64_t EFI_FILE_HIDDEN = 0x02;
inline constexpr uint64_t EFI_FILE_SYSTEM = 0x04;
inline constexpr uint64_t EFI_FILE_DIRECTORY = 0x10;
inline constexpr uint64_t EFI_FILE_ARCHIVE = 0x20;

// Followed by the file's zero-terminated name.
struct EFI_FILE_INFO {
  static constexpr EFI_GUID kGuid = "09576E92-6D3F-11D2-8E39-00A0C969723B"_guid;

  uint64_t Size;
  uint64_t FileSize;
  uint64_t PhysicalSize;
  EFI_TIME CreateTime;
  EFI_TIME LastAccessTime;
  EFI_TIME ModificationTime;
  uint64_t Attribute;
};
static_assert(sizeof(EFI_FILE_INFO) == 80);

// Followed by the volume's zero-terminated label.
struct [[gnu::packed]] EFI_FILE_SYSTEM_INFO {
  static constexpr EFI_GUID kGuid = "09576E93-6D3F-11D2-8E39-00A0C969723B"_guid;

  uint64_t Size;
  uint8_t ReadOnly;
  uint8_t Padding[7];
  uint64_t VolumeSize;
  uint64_t FreeSpace;
  uint32_t BlockSize;
};
static_assert(sizeof(EFI_FILE_SYSTEM_INFO) == 36);

struct EFI_FILE_PROTOCOL {
  uint64_t Revision;
  EFI_STATUS(EFIAPI* Open)
  (EFI_FILE_PROTOCOL*, EFI_FILE_PROTOCOL** file, const char16_t* name, uint64_t mode, uint64_t attributes);
  EFI_STATUS(EFIAPI* Close)(EFI_FILE_PROTOCOL*);
  EFI_STATUS(EFIAPI* Delete)(EFI_FILE_PROTOCOL*);
  EFI_STATUS(EFIAPI* Read)(EFI_FILE_PROTOCOL*, size_t* size, void* buffer);
  EFI_STATUS(EFIAPI* Write)(EFI_FILE_PROTOCOL*, size_t* size, const void* buffer);
  EFI_STATUS(EFIAPI* GetPosition)(EFI_FILE_PROTOCOL*, uint64_t* position);
  EFI_STATUS(EFIAPI* SetPosition)(EFI_FILE_PROTOCOL*, uint64_t position);
  EFI_STATUS(EFIAPI* GetInfo)(EFI_FILE_PROTOCOL*, const EFI_GUID* type, size_t* size, void* buffer);
  EFI_STATUS(EFIAPI* SetInfo)(EFI_FILE_PROTOCOL*, const EFI_GUID* type, size_t size, const void* buffer);
  EFI_STATUS(EFIAPI* Flush)(EFI_FILE_PROTOCOL*);
};

struct EFI_SIMPLE_FILE_SYSTEM_PROTOCOL {
  static constexpr EFI_GUID kGuid = "964E5B22-6459-11D2-8E39-00A0C969723B"_guid;

  uint64_t Revision;
  EFI_STATUS(EFIAPI* OpenVolume)(EFI_SIMPLE_FILE_SYSTEM_PROTOCOL*, EFI_FILE_PROTOCOL** root);
};
