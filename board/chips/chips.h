// The chips that the virtual machine lacks, simulated behind the protocols of a real board's drivers.
#pragma once

#include <cstdint>
#include <optional>

#include "uefi/board/overclock_settings.h"

namespace orvo::chips {

void InstallHardwareAccess(EFI_HANDLE& handle);
void InstallProcessor(EFI_HANDLE& handle);
void InstallMemory(EFI_HANDLE& handle);
void InstallSensors(EFI_HANDLE& handle);
void InstallFanController(EFI_HANDLE& handle);
// Forgets the registers and closes the notifications, as at power-on.
void ResetFanControllerState();

// The memory controller's registers in the PCI window. Any other address reads as nothing and ignores writes.
std::optional<uint32_t> ReadMemoryController(uint64_t address);
void WriteMemoryController(uint64_t address, uint32_t value);

// What the settings stored at power-on have made of the machine.
struct OperatingPoint {
  uint32_t ratioThousandths;
  int32_t coreMillivolts;
  int32_t idleTemperature;  // Tenths of a degree.
};
OverclockSettings StoredOverclockSettings();
const OperatingPoint& ProcessorOperatingPoint();
uint32_t MemoryMegahertz();
uint32_t MemoryMegabytes();
uint32_t MemoryMillivolts();

// Tenths of a degree Celsius.
int32_t CpuTemperature();

// Fan 1 is the processor's, fan 2 the chassis fan.
int32_t FanSpeed(uint8_t fan);
bool IsChassisFanDrivenByDc();

// Wanders between -amplitude and +amplitude, once per period.
int32_t Drift(int32_t amplitude, uint32_t periodMilliseconds);

}  // namespace orvo::chips
