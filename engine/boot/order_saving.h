// Writes the edited boot, driver and legacy orders from the variable cache to NVRAM.
// Each function writes as much as it can and returns the first failure.
#pragma once

#include "uefi/status.h"

namespace orvo {

// Also store the options' active bits and remove the variables of deleted options.
EFI_STATUS SaveBootOrder();
EFI_STATUS SaveDriverOrder();

// Also writes DisabledDevs. It goes by the stored BootOrder, so it comes after SaveBootOrder.
EFI_STATUS SaveLegacyDevOrder();

}  // namespace orvo
