// The way into setup that the boot flow and SendForm share.
#pragma once

#include "uefi/status.h"

namespace orvo {

// Runs one visit of the graphical setup.
EFI_STATUS RunSetupUserInterface();
bool IsSetupRunning();

// Announces the entry and checks the setup password; only the first call before a visit ends does anything.
void PrepareToEnterSetup();

}  // namespace orvo
