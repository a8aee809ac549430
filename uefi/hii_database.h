// The HII Database protocol: UEFI 2.10, section 34.8.
#pragma once

#include "uefi/hii.h"

using EFI_HII_DATABASE_NOTIFY_TYPE = size_t;
inline constexpr EFI_HII_DATABASE_NOTIFY_TYPE EFI_HII_DATABASE_NOTIFY_NEW_PACK = 1;
inline constexpr EFI_HII_DATABASE_NOTIFY_TYPE EFI_HII_DATABASE_NOTIFY_REMOVE_PACK = 2;
inline constexpr EFI_HII_DATABASE_NOTIFY_TYPE EFI_HII_DATABASE_NOTIFY_EXPORT_PACK = 4;
inline constexpr EFI_HII_DATABASE_NOTIFY_TYPE EFI_HII_DATABASE_NOTIFY_ADD_PACK = 8;

using EFI_HII_DATABASE_NOTIFY = EFI_STATUS(EFIAPI*)(uint8_t packageType, const EFI_GUID* packageGuid,
                                                    const EFI_HII_PACKAGE_HEADER* package, EFI_HII_HANDLE,
                                                    EFI_HII_DATABASE_NOTIFY_TYPE);

struct EFI_HII_DATABASE_PROTOCOL {
  static constexpr EFI_GUID kGuid = "EF9FC172-A1B2-4693-B327-6D32FC416042"_guid;

  EFI_STATUS(EFIAPI* NewPackageList)
  (const EFI_HII_DATABASE_PROTOCOL*, const EFI_HII_PACKAGE_LIST_HEADER*, EFI_HANDLE driver, EFI_HII_HANDLE* handle);
  EFI_STATUS(EFIAPI* RemovePackageList)(const EFI_HII_DATABASE_PROTOCOL*, EFI_HII_HANDLE);
  EFI_STATUS(EFIAPI* UpdatePackageList)
  (const EFI_HII_DATABASE_PROTOCOL*, EFI_HII_HANDLE, const EFI_HII_PACKAGE_LIST_HEADER*);
  EFI_STATUS(EFIAPI* ListPackageLists)
  (const EFI_HII_DATABASE_PROTOCOL*, uint8_t packageType, const EFI_GUID* packageGuid, size_t* size,
   EFI_HII_HANDLE* handles);
  EFI_STATUS(EFIAPI* ExportPackageLists)
  (const EFI_HII_DATABASE_PROTOCOL*, EFI_HII_HANDLE, size_t* size, EFI_HII_PACKAGE_LIST_HEADER* buffer);
  EFI_STATUS(EFIAPI* RegisterPackageNotify)
  (const EFI_HII_DATABASE_PROTOCOL*, uint8_t packageType, const EFI_GUID* packageGuid, EFI_HII_DATABASE_NOTIFY,
   EFI_HII_DATABASE_NOTIFY_TYPE, EFI_HANDLE* registration);
  EFI_STATUS(EFIAPI* UnregisterPackageNotify)(const EFI_HII_DATABASE_PROTOCOL*, EFI_HANDLE registration);
  void* FindKeyboardLayouts;
  void* GetKeyboardLayout;
  void* SetKeyboardLayout;
  EFI_STATUS(EFIAPI* GetPackageListHandle)(const EFI_HII_DATABASE_PROTOCOL*, EFI_HII_HANDLE, EFI_HANDLE* driver);
};
