// The way into setup that the boot flow and SendForm share.
#pragma once

#include "uefi/status.h"

namespace orvo {

// Runs one visit of the graphical setup.
EFI_STATUS RunSetupUserInterface();
bool IsSetupRunning();

// Announces the entry and checks the setup password; only the first call before a visit ends does anything.
void PrepareToEnterSetup();

// Forgets that setup was prepared in this boot, as at power-on.
void ResetSetupEntryState();

}  // namespace orvo
