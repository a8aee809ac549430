// The entry of Orvo Setup.
#include "base/debug.h"
#include "base/firmware.h"
#include "driver/wiring.h"
#include "engine/startup/driver_entry.h"

namespace orvo {

EFI_STATUS ImageMain() {
  WireDriver();
  const EFI_STATUS status = SetupDriverEntry();
  DebugPrint("Orvo Setup: driver entry: %r\n", status);
  return status;
}

}  // namespace orvo
