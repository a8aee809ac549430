// Waits for the consoles, and starts the POST screen once they are all there.
#pragma once

#include "uefi/status.h"

namespace orvo {

// On failure no notification is left registered.
EFI_STATUS RegisterStartupNotifications();

// Looks at the consoles that were installed before the driver started.
void SignalStartupNotifications();

// Forgets the consoles seen and their notifications, as at power-on.
void ResetConsoleWatchState();

}  // namespace orvo
