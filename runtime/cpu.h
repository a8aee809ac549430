// The processor instructions that C++ has no words for. The driver reaches them through base/hardware.h and
// base/clock.h; the host tests link a simulated processor in their place.
#pragma once

#include "uefi/board/hardware_access.h"

namespace orvo::cpu {

uint64_t ReadTsc();
CpuidResult Cpuid(uint32_t leaf);

// `width` is 1, 2, 4 or (not for ports) 8 bytes; a model-specific register is always 8 bytes wide.
uint64_t Read(HardwareSpace space, uint64_t address, size_t width);
void Write(HardwareSpace space, uint64_t address, size_t width, uint64_t value);

// Stops the machine for good.
[[noreturn]] void Halt();

}  // namespace orvo::cpu
