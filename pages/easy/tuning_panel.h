// The easy mode's tuning panel, which steps through the tuning profiles that the processor can run.
#pragma once

#include "uefi/board/setup_variable.h"

namespace orvo {

// Makes the board's profile the chosen one.
void ReadTuningProfile();
// It is applied when the easy mode is left or saved from.
TuningProfile ChosenTuningProfile();

// These need the page's widgets.
void ShowTuningProfile();
void NextTuningProfile();
void PreviousTuningProfile();

// Goes back to the normal profile, as at power-on.
void ResetTuningPanelState();

}  // namespace orvo
