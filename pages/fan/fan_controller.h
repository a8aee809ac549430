// Programs one fan's curve into the hardware-monitor chip. Without the chip's protocol nothing happens.
#pragma once

#include "uefi/board/hardware_monitor.h"

namespace orvo {

struct FanPoint {
  uint32_t temperature;  // Degrees Celsius.
  uint32_t duty;         // 0 to 255.
};

// The controller's code for a rise in duty over a rise in temperature: eighths of a step per degree, up to the steepest
// that it can hold. A curve that falls is flat.
uint8_t Slope(int32_t dutyRise, int32_t temperatureRise);

class FanController {
 public:
  explicit FanController(uint8_t fanNumber);

  void ProgramFanFullSpeed();
  // From `start` straight up to full duty.
  void ProgramFanOneSlope(FanPoint start, uint32_t fullTemperature);
  void ProgramFanTwoSlopes(FanPoint start, FanPoint knee, uint32_t fullTemperature);
  // The controller cannot flatten a manual curve, so one that would is made a straight line.
  void ProgramFanManualCurve(FanPoint start, FanPoint knee, FanPoint end);
  // The fan stops below this temperature, unless it is FanRegisters::kNeverOff.
  void SetOffTemperature(uint32_t temperature);

 private:
  uint8_t Read(HwMonitorRegister address);
  void Write(HwMonitorRegister address, uint32_t value);
  void WriteRange(FanPoint start, uint32_t fullTemperature);
  void WriteKnee(uint32_t temperature, int32_t slopeChange);
  void DisableKnees();
  void DisableLaterKnees();
  void Commit();

  HwMonitorProtocol* chip_;
  FanRegisters registers_;
};

}  // namespace orvo
