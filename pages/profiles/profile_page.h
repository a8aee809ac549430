// The overclocking-profile page: sets of settings as .CMO files on a USB drive. What is in them is the board's affair.
#pragma once

#include "uefi/board/oem_setup.h"

namespace orvo {

// Returns when the user has left the page; EFI_LOAD_ERROR, after a message, when there is no USB drive.
EFI_STATUS LaunchProfilePage(ProfileCallback callback);

// Forgets the profile page's callback, as at power-on.
void ResetProfilePageState();

}  // namespace orvo
