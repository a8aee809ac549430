// The firmware's tables, as the image's start-up code found them.
#pragma once

#include "uefi/system_table.h"

namespace orvo {

inline EFI_HANDLE gImageHandle = nullptr;
inline EFI_SYSTEM_TABLE* gST = nullptr;
inline EFI_BOOT_SERVICES* gBS = nullptr;
inline EFI_RUNTIME_SERVICES* gRT = nullptr;

// The entry of an image. Every image defines it once; start-up calls it with the tables above in place.
EFI_STATUS ImageMain();

// The configuration table published under `guid`, or null.
void* FindConfigurationTable(const EFI_GUID& guid);

// To be called after a change to the system table.
void RenewSystemTableCrc();

}  // namespace orvo
