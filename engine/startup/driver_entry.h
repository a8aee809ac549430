// The engine's start-up. After it the engine is passive until the consoles appear or one of its protocols is called.
#pragma once

#include "uefi/status.h"

namespace orvo {

// The hook table and the front ends must be wired. On failure nothing that points into the image is left installed.
EFI_STATUS SetupDriverEntry();

}  // namespace orvo
