// The register sequences of the fan controller. Their order matters to the chip.
#include "pages/fan/fan_controller.h"

#include <algorithm>

#include "base/protocols.h"

namespace orvo {
namespace {

uint8_t SlopeBetween(FanPoint from, FanPoint to) {
  return Slope(static_cast<int32_t>(to.duty - from.duty), static_cast<int32_t>(to.temperature - from.temperature));
}

}  // namespace

// The slope counts eighths of a duty step per degree, rounded down: a rise of 10 over 30 degrees
// gives 80 / 30 = 2. A falling curve gives 0, and what exceeds the register field is cut to its
// maximum.
uint8_t Slope(int32_t dutyRise, int32_t temperatureRise) {
  // Two points at the same temperature form a vertical step, for which the steepest slope stands.
  // This also keeps the division from meeting zero.
  if (temperatureRise <= 0) return FanRegisters::kSlopeMask;
  const int64_t eighths = int64_t{dutyRise} * 8 / temperatureRise;
  return static_cast<uint8_t>(std::clamp<int64_t>(eighths, 0, FanRegisters::kSlopeMask));
}

FanController::FanController(uint8_t fanNumber) : chip_(Locate<HwMonitorProtocol>()), registers_(fanNumber) {}

// Duty starts at its maximum, so the temperature range and the slope are left as they are.
void FanController::ProgramFanFullSpeed() {
  SetOffTemperature(FanRegisters::kNeverOff);
  Write(registers_.startDuty, FanRegisters::kFullDuty);
  DisableKnees();
}

void FanController::ProgramFanOneSlope(FanPoint start, uint32_t fullTemperature) {
  SetOffTemperature(FanRegisters::kNeverOff);
  WriteRange(start, fullTemperature);
  Write(registers_.slope, SlopeBetween(start, {fullTemperature, FanRegisters::kFullDuty}));
  Write(registers_.hysteresis, 0);
  DisableKnees();
  Commit();
}

// The chip is given the second slope as a change from the first: slopes of 8 and 20 are written as
// 8 and a knee of 12.
void FanController::ProgramFanTwoSlopes(FanPoint start, FanPoint knee, uint32_t fullTemperature) {
  const uint8_t first = SlopeBetween(start, knee);
  const uint8_t second = SlopeBetween(knee, {fullTemperature, FanRegisters::kFullDuty});

  // The old knee is switched off first, so that it does not bend the new range while the registers
  // are being written. WriteKnee enables the new one after its temperature is set.
  Write(registers_.kneeSlopeChange, 0);
  SetOffTemperature(FanRegisters::kNeverOff);
  WriteRange(start, fullTemperature);
  Write(registers_.slope, first);
  Write(registers_.hysteresis, 0);
  WriteKnee(knee.temperature, second - first);
  Commit();
}

void FanController::ProgramFanManualCurve(FanPoint start, FanPoint knee, FanPoint end) {
  uint8_t first = SlopeBetween(start, knee);
  uint8_t second = SlopeBetween(knee, end);
  // A curve that flattens after its knee becomes one straight line. From 30 degrees at duty 50
  // over 50 at 90 to 70 at 100, the slopes 16 and 4 both become 50 * 8 / 40 = 10, and the knee
  // changes nothing.
  if (first > second && end.temperature > start.temperature) first = second = SlopeBetween(start, end);

  Write(registers_.kneeSlopeChange, 0);
  WriteRange(start, end.temperature);
  // Only the slope field is replaced here; the register's other bits keep their values.
  Write(registers_.slope, (Read(registers_.slope) & ~FanRegisters::kSlopeMask) | first);
  WriteKnee(knee.temperature, second - first);
  Commit();
}

void FanController::SetOffTemperature(uint32_t temperature) { Write(registers_.offTemperature, temperature); }

// Without a chip the result is 0, and Write does nothing, so the sequences above need no check of
// their own.
uint8_t FanController::Read(HwMonitorRegister address) {
  uint8_t value = 0;
  if (chip_) chip_->ReadRegister(address.bank, address.number, &value);
  return value;
}

void FanController::Write(HwMonitorRegister address, uint32_t value) {
  if (chip_) chip_->WriteRegister(address.bank, address.number, static_cast<uint8_t>(value));
}

void FanController::WriteRange(FanPoint start, uint32_t fullTemperature) {
  Write(registers_.startTemperature, start.temperature);
  Write(registers_.fullTemperature, fullTemperature);
  Write(registers_.startDuty, start.duty);
}

void FanController::WriteKnee(uint32_t temperature, int32_t slopeChange) {
  Write(registers_.kneeTemperature, temperature);
  Write(registers_.kneeDutyStep, 0);
  // Written last of the knee's registers, because this byte also carries the enable bit.
  Write(registers_.kneeSlopeChange, static_cast<uint8_t>(slopeChange) | FanRegisters::kEnable);
  DisableLaterKnees();
}

void FanController::DisableKnees() {
  Write(registers_.kneeSlopeChange, 0);
  DisableLaterKnees();
}

// Knees left from an earlier curve would otherwise go on bending the new one.
void FanController::DisableLaterKnees() {
  Write(registers_.secondKneeSlopeChange, 0);
  Write(registers_.thirdKneeSlopeChange, 0);
}

// Comes after all other writes of a sequence. The latch bit is raised and then lowered, each time
// with the register's other bits kept, so the next commit can raise it again.
void FanController::Commit() {
  Write(registers_.control, Read(registers_.control) | FanRegisters::kEnable);
  Write(FanRegisters::kLatch, Read(FanRegisters::kLatch) | FanRegisters::kEnable);
  Write(FanRegisters::kLatch, Read(FanRegisters::kLatch) & ~FanRegisters::kEnable);
}

}  // namespace orvo
