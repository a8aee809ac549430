// The board's main formset, compiled from assets/forms/.
#pragma once

#include "uefi/status.h"

namespace orvo {

// Publishes the forms and the default stores, and creates the settings that do not exist yet.
EFI_STATUS InstallBoardForms();

}  // namespace orvo
