// This board's hook handlers for POST.
#pragma once

namespace orvo {

void HandleBoardResetRequest();
void SignalConsoleReadyGroup();
void NotifyBoardOnPoll();

// The gate is looked for once, at the driver's entry. Without one the password is always checked.
void LocatePasswordGate();
bool ConditionalBootPassword();

// Forgets the password gate and closes the keyboard notification, as at power-on.
void ResetPostHandlersState();

}  // namespace orvo
