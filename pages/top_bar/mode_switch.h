// Switches between the advanced mode and the easy mode.
#pragma once

namespace orvo {

void OnJxModeButton();

// F7. On any other page it does nothing.
void OnSwitchModeKey();

// Forgets the item remembered across a mode switch, as at power-on.
void ResetModeSwitchState();

}  // namespace orvo
