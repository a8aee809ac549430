// The board's hardware-monitor chip: the protocol that reaches its registers, and the registers of its fan controller.
#pragma once

#include "uefi/status.h"
#include "uefi/types.h"

struct HwMonitorProtocol {
  static constexpr EFI_GUID kGuid = "6903637D-EDB3-4B98-A0C3-D4AC7E878BC3"_guid;

  void* boardFunctions[4];
  EFI_STATUS(EFIAPI* ReadRegister)
  (uint8_t bank, uint8_t number, uint8_t* value);
  EFI_STATUS(EFIAPI* WriteRegister)
  (uint8_t bank, uint8_t number, uint8_t value);
};

struct HwMonitorRegister {
  uint8_t bank;
  uint8_t number;
};

// The registers of one fan. Its duty rises from `startDuty` at `startTemperature` along `slope` (eighths of a step per
// degree), changes its slope at the knee, and jumps to full at `fullTemperature`.
struct FanRegisters {
  static constexpr uint8_t kEnable = 0x80;  // In `kneeSlopeChange` and `control`.
  static constexpr uint8_t kSlopeMask = 0x7F;
  static constexpr uint8_t kNeverOff = 0x80;  // In `offTemperature`.
  static constexpr uint8_t kFullDuty = 0xFF;

  // Pulsing kEnable in this register makes the controller take over what was written.
  static constexpr HwMonitorRegister kLatch{0, 0x0A};

  // Fan 1 is the processor's, fan 2 the chassis fan.
  constexpr explicit FanRegisters(uint8_t fan) : fan(fan) {}
  constexpr HwMonitorRegister Curve(uint8_t first) const { return {0, static_cast<uint8_t>(first + 8 * (fan - 1))}; }
  constexpr HwMonitorRegister Knee(uint8_t first) const { return {2, static_cast<uint8_t>(first + 16 * (fan - 1))}; }

  uint8_t fan;
  HwMonitorRegister control{0, static_cast<uint8_t>(0x14 + fan)};
  HwMonitorRegister offTemperature = Curve(0x60);
  HwMonitorRegister startTemperature = Curve(0x61);
  HwMonitorRegister fullTemperature = Curve(0x62);
  HwMonitorRegister startDuty = Curve(0x63);
  HwMonitorRegister slope = Curve(0x64);
  HwMonitorRegister hysteresis = Curve(0x65);
  HwMonitorRegister kneeTemperature = Knee(0x10);
  HwMonitorRegister kneeSlopeChange = Knee(0x11);
  HwMonitorRegister kneeDutyStep = Knee(0x13);
  HwMonitorRegister secondKneeSlopeChange = Knee(0x15);
  HwMonitorRegister thirdKneeSlopeChange = Knee(0x19);
};

// The memory-mapped block that chooses between DC and PWM drive for the chassis fan.
inline constexpr uintptr_t kFanDriveSelectAddress = 0xFEC30000;
inline constexpr uintptr_t kFanDriveLevelAddress = 0xFEC30008;
inline constexpr uint32_t kChassisFanDriveBit = 1 << 3;
