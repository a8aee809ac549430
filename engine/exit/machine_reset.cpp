// Resets the machine at the end of setup, through the chipset's reset control register when the board asks for a
// power cycle, else through the runtime services (UEFI 2.10, 8.5.1).
#include "engine/exit/machine_reset.h"

#include "base/hardware.h"
#include "engine/hooks/hooks.h"
#include "runtime/image.h"

namespace orvo {
namespace {

// The chipset's reset control register. A board that wants its power cycled at a reset has set the bit.
constexpr uint16_t kResetControlPort = 0xCF9;
constexpr uint8_t kPowerCycleBit = 0x08;
constexpr uint8_t kFullReset = 0x0E;

}  // namespace

void ResetMachine() {
  CallHook(kHookBeforeReset);
  if (hardware::In8(kResetControlPort) & kPowerCycleBit) hardware::Out8(kResetControlPort, kFullReset);
  gRT->ResetSystem(EfiResetCold, EFI_SUCCESS, 0, nullptr);
}

}  // namespace orvo
