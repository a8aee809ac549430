// This board's hook handlers for a visit to setup, from its start to the reset at its end.
#pragma once

namespace orvo {

void NotifyBoardBeforeSetup();

// Keep the processor vendor's settings as they were when setup was entered.
void CopySetupVariableFamily17h();
void CopySetupVariableFamily18h();

// Has the visit's first save work out whether the Compatibility Support Module is to run.
void PrepareCsmSettings();

void CountSave();

void ClearCmosResetFlag();
// Otherwise a drive would stay unlocked, or frozen, across the reset.
void DisableDriveSettingsPreservation();

// Forgets what the board's handlers kept of a visit, as at power-on.
void ResetSetupHandlersState();

}  // namespace orvo
