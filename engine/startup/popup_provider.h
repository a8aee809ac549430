// Finds the board's pop-up provider, if it has one, and shares the engine's state with it.
#pragma once

#include "uefi/board/popup_provider.h"

namespace orvo {

// Call before every call that may be handed over. Null means that the caller does the work itself.
PopupProviderProtocol* BindExternalPopupProtocol();

// Forgets the pop-up provider and what it was given, as at power-on.
void ResetPopupProviderState();

}  // namespace orvo
