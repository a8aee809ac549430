// The running image: the firmware's tables as start-up found them, and the entry that start-up calls.
#pragma once

#include "uefi/system_table.h"

namespace orvo {

inline EFI_HANDLE gImageHandle = nullptr;
inline EFI_SYSTEM_TABLE* gST = nullptr;
inline EFI_BOOT_SERVICES* gBS = nullptr;
inline EFI_RUNTIME_SERVICES* gRT = nullptr;

// Every image defines this once. It is called with the tables above in place and the static objects constructed. When
// the image is about to be unloaded (an application returns, or a driver fails), the static objects are destroyed.
EFI_STATUS ImageMain();

}  // namespace orvo
