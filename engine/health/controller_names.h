// The names that drivers give themselves and their controllers (UEFI 2.10, section 11.5).
#pragma once

#include <optional>

#include "base/strings.h"
#include "uefi/component_name.h"

namespace orvo {

// Asks one driver; `names` may be null.
std::optional<String> AskControllerName(EFI_COMPONENT_NAME2_PROTOCOL* names, EFI_HANDLE controller, EFI_HANDLE child,
                                        const char* language);

// Asks the drivers that manage the controller, or that made `child` (which may be null) from it.
std::optional<String> GetControllerNameFromDrivers(EFI_HANDLE controller, EFI_HANDLE child);

}  // namespace orvo
