// One visit to the graphical setup, from the first pixel to the reset.
#pragma once

#include "uefi/status.h"

namespace orvo {

// Does not return when a change asks for a reset. EFI_NOT_FOUND without a graphics output or a pointer device.
EFI_STATUS RunGraphicalSetup();

// Loads the forms, unless this visit has done so, and shows the setup pages.
void EnterGraphicalSetup();
// After the event that is being handled.
void EndGraphicalSetup();

// Whether the board wants its pages without the maker's logo.
bool IsBrandLogoHidden();

// Forgets the visit and the board flag, as at power-on.
void ResetGraphicalSetupState();

}  // namespace orvo
