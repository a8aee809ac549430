// The boot flow: the hot-key wait, setup on request, then the boot options until one of them takes over the machine.
#pragma once

#include <cstdint>

#include "engine/input/post_requests.h"
#include "uefi/status.h"

namespace orvo {

// The BootFlow variable, which lasts for this boot only. Normal when it is missing.
BootFlowId ReadBootFlow();
void WriteBootFlow(BootFlowId flow);

// Returns only from a nested call, which just runs setup, and from the single-boot flow.
EFI_STATUS RunBootFlow();

// The calls of RunBootFlow in progress.
unsigned BootFlowNesting();

// The page at which a flow asked setup to open; 0 when none did.
uint32_t SetupStartPage();

// Ends the timed hot-key wait, if it still runs.
void CancelBootTimeout();

// Leaves the screen as it is until the user resets the machine.
[[noreturn]] void HaltMachine();

// Forgets the running boot flow and closes its timer, as at power-on.
void ResetBootFlowState();

}  // namespace orvo
