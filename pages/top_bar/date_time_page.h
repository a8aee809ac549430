// The dialog behind the clock of the top bar, in which the real-time clock is set.
#pragma once

namespace orvo {

void OpenDateTimePage();

// Stops following the clock, as at power-on.
void ResetDateTimePageState();

}  // namespace orvo
