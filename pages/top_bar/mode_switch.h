// Switches between the advanced mode and the easy mode.
#pragma once

namespace orvo {

void OnJxModeButton();

// F7. On any other page it does nothing.
void OnSwitchModeKey();

}  // namespace orvo
