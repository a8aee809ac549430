// The flash-update and recovery boot modes. The operating system asks for them in OsIndications (UEFI 2.10, 8.5.4),
// for one start, and leaves an update in \EFI\UpdateCapsule of any disk (8.5.5).
#pragma once

#include "uefi/hob.h"

namespace orvo {

// Takes the request out of OsIndications, and puts one for setup in its place. Call it before the setup driver starts.
EFI_BOOT_MODE TakeRequestedBootMode();

// Publishes the mode, and with it any capsule, as early firmware would have: in the hand-off blocks.
void PresentBootMode(EFI_BOOT_MODE mode);

}  // namespace orvo
