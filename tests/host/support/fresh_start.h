// Brings the driver and the in-memory firmware back to power-on. Every host test starts so (test_main.cpp).
//
// A module of the driver that keeps state between calls gives it a reset of its own, near that state, such as
// ResetTabMenuState() or CInputManager::DestroyInstance(); StartAfresh calls each of them, from the top layer down,
// and then fake::PowerCycle(). A test never needs to clean up after itself.
#pragma once

namespace orvo::test {

void StartAfresh();

}  // namespace orvo::test
