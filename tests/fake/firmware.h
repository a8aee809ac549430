// The in-memory firmware that host tests run on.
//
// Boot and runtime services and the HII protocols are there from the start of the process. Devices (console.h,
// graphics.h, pointer.h, file_system.h, volume.h) exist once they are first asked for.
#pragma once

#include "base/firmware.h"
#include "tests/fake/boot_services.h"
#include "tests/fake/console.h"
#include "tests/fake/file_system.h"
#include "tests/fake/graphics.h"
#include "tests/fake/hii.h"
#include "tests/fake/machine.h"
#include "tests/fake/pointer.h"
#include "tests/fake/runtime_services.h"
#include "tests/fake/volume.h"

namespace orvo::fake {

// Back to the moment of power-on: no variables, handles, events, memory or devices, and the clock at 0. What the
// driver holds of the firmware is then stale, so the driver's own state goes first (tests/host/support/fresh_start.h).
void PowerCycle();

}  // namespace orvo::fake
