// Serves the image packages that tools/orvo/art.py writes. A package is the raw section of the firmware file of its
// GUID.
#pragma once

#include "uefi/status.h"

namespace orvo {

EFI_STATUS InstallImageProvider();

// Closes the open package, as at power-on.
void ResetImageProviderState();

}  // namespace orvo
