// The firmware's tables (see runtime/image.h), and what takes more than one call to do with them.
#pragma once

#include "runtime/image.h"

namespace orvo {

// The configuration table published under `guid`, or null.
void* FindConfigurationTable(const EFI_GUID& guid);

// To be called after a change to the system table.
void RenewSystemTableCrc();

}  // namespace orvo
