// The marker protocol that the boot manager installs once every device is connected, before the POST screen appears.
// A driver that needs disks or consoles at its entry names it in its dependency expression.
#pragma once

#include "uefi/types.h"

namespace orvo {

inline constexpr EFI_GUID kDevicesConnectedGuid = "7E0B4C52-3F19-4A8D-B6E4-51C2A98D07F3"_guid;

}  // namespace orvo
