// Brings the driver and the in-memory firmware back to power-on. Every host test starts so (test_main.cpp).
//
// A module of the driver that keeps state between calls registers a reset of its own beside that state
// (base/state_reset.h); StartAfresh runs every registered reset, from the top layer down, puts the wiring back to its
// defaults, and then calls fake::PowerCycle(). A test never needs to clean up after itself.
//
// After every test, whatever it made busy, ExpectNothingSurvivesTheResets runs the resets of a visit and then all the
// others, and asks each module whether it is fresh again: a module whose reset forgets part of its state fails the
// test that used it, by name.
#pragma once

#include <string>
#include <vector>

#include "base/state_reset.h"

namespace orvo::test {

void StartAfresh();

void ExpectNothingSurvivesTheResets();

// The registrations that `select` picks, each named by its reset function and that function's file.
std::vector<std::string> Registrations(bool (*select)(const StateReset& entry));

}  // namespace orvo::test
