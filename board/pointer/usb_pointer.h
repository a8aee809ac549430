// The USB side of the pointer: boot-protocol mice (HID 1.11, appendix B.2) and the board's tablet.
#pragma once

#include "uefi/status.h"

namespace orvo {

EFI_STATUS InstallUsbPointerDriver();

}  // namespace orvo
