// Gives every test a machine that has just been powered on, so that a test binary can run as one process in any order.
#include "tests/host/support/fresh_start.h"

#include "base/state_reset.h"
#include "driver/wiring.h"
#include "tests/fake/firmware.h"

namespace orvo::test {

void StartAfresh() {
  ResetAllState();
  UnwireDriver();
  fake::PowerCycle();
}

}  // namespace orvo::test
