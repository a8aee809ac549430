// The reset that ends a visit to setup whose changes need one.
#pragma once

namespace orvo {

// Runs kHookBeforeReset, then resets the machine. A board that wants its power cycled at a reset has set the chipset's
// bit for it, and gets a full reset.
void ResetMachine();

}  // namespace orvo
