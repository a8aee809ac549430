// Brings the driver and the in-memory firmware back to power-on. Every host test starts so (test_main.cpp).
//
// A module of the driver that keeps state between calls registers a reset of its own beside that state
// (base/state_reset.h); StartAfresh runs every registered reset, from the top layer down, puts the wiring back to its
// defaults, and then calls fake::PowerCycle(). A test never needs to clean up after itself.
#pragma once

namespace orvo::test {

void StartAfresh();

}  // namespace orvo::test
