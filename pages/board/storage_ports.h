// What is plugged into each of the board's storage connectors: six SATA ports and the M.2 socket.
#pragma once

#include "base/strings.h"

namespace orvo {

// Looks at the drives, once per boot.
void BuildStoragePortTexts();

// The connector's label, then the drive's model and capacity or "N/A".
const String& GetStoragePortText(size_t port);

// Forgets the texts of the storage ports, as at power-on.
void ResetStoragePortsState();

}  // namespace orvo
