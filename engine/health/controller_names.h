// The names that drivers give themselves and their controllers (UEFI 2.10, section 11.5).
#pragma once

#include <optional>

#include "base/strings.h"
#include "uefi/types.h"

namespace orvo {

// Asks the drivers that manage the controller, or that made `child` (which may be null) from it.
std::optional<String> GetControllerNameFromDrivers(EFI_HANDLE controller, EFI_HANDLE child);

}  // namespace orvo
