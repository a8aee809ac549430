// The fan controller and its two fans, whose speeds follow the programmed registers, and their calibration.
#include <algorithm>

#include "base/debug.h"
#include "base/event.h"
#include "base/nvram.h"
#include "base/protocols.h"
#include "base/state_reset.h"
#include "board/chips/chips.h"
#include "uefi/board/fan_data.h"
#include "uefi/board/hardware_monitor.h"

namespace orvo::chips {
namespace {

constexpr uint8_t kBankCount = 3;
constexpr int32_t kFullDuty = FanRegisters::kFullDuty;
// Slopes count eighths of a duty step per degree, which allows gentle curves in whole numbers.
constexpr int32_t kEighths = 8;
constexpr int32_t kTopSpeeds[] = {2'400, 1'500};

// Below these duties, in percent, a fan stands still.
constexpr uint8_t kPwmStallDuty = 12;
constexpr uint8_t kDcStallDuty = 40;
constexpr int32_t kPercent = 100;

// A real fan's speed wanders by a few revolutions a minute, and no two fans in step.
constexpr int32_t kSpeedWander = 9;
constexpr uint32_t kWanderPeriod = 5'000;
constexpr uint32_t kWanderPeriodPerFan = 700;
constexpr int32_t kTenthsPerDegree = 10;

// With all registers zero, as after a reset, DutyAt gives full duty at any temperature from 0
// degrees up, because the full temperature is 0 as well.
struct Controller {
  uint8_t registers[kBankCount][UINT8_MAX + 1] = {};  // Each bank holds a byte's worth of registers.
  Event firstCurves;
  Event calibration;

  // The bank is not checked here: 3 or more would index past the array, so the protocol's
  // functions reject it first. Any number fits, as a bank has 256 registers.
  uint8_t& operator[](HwMonitorRegister address) { return registers[address.bank][address.number]; }
};

Controller gChip;

EFI_STATUS EFIAPI ReadRegister(uint8_t bank, uint8_t number, uint8_t* value) {
  if (bank >= kBankCount) return EFI_INVALID_PARAMETER;
  *value = gChip[{bank, number}];
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI WriteRegister(uint8_t bank, uint8_t number, uint8_t value) {
  if (bank >= kBankCount) return EFI_INVALID_PARAMETER;
  gChip[{bank, number}] = value;
  DebugPrint("fan controller: (%d,%02X,%02X)\n", bank, number, value);
  return EFI_SUCCESS;
}

HwMonitorProtocol gProtocol = {.ReadRegister = ReadRegister, .WriteRegister = WriteRegister};

// Takes whole degrees and returns a duty from 0 to kFullDuty. With start duty 60, start
// temperature 40 and slope 16, 50 degrees give a rise of 16 * 10 = 160 eighths, so 60 + 20 = 80.
int32_t DutyAt(const FanRegisters& fan, int32_t temperature) {
  const uint8_t offTemperature = gChip[fan.offTemperature];
  // This test comes before the one for full speed, so an off temperature above the full
  // temperature wins between the two.
  if (offTemperature != FanRegisters::kNeverOff && temperature < offTemperature) return 0;
  if (temperature >= gChip[fan.fullTemperature]) return kFullDuty;

  const int32_t slope = gChip[fan.slope] & FanRegisters::kSlopeMask;
  int32_t rise = slope * std::max(temperature - gChip[fan.startTemperature], 0);
  if (const uint8_t change = gChip[fan.kneeSlopeChange]; change & FanRegisters::kEnable) {
    const int32_t kneeSlope = (slope + change) & FanRegisters::kSlopeMask;
    // The first slope is already counted over the whole distance, so only the difference is added
    // past the knee. In the example above, a knee at 45 degrees with slope 24 adds 8 * 5 = 40
    // eighths, and the duty is 85.
    rise += (kneeSlope - slope) * std::max(temperature - gChip[fan.kneeTemperature], 0);
  }
  return std::clamp(gChip[fan.startDuty] + rise / kEighths, 0, kFullDuty);
}

bool IsDrivenByDc(uint8_t fan) { return fan == 2 && IsChassisFanDrivenByDc(); }
uint8_t StallDuty(uint8_t fan) { return IsDrivenByDc(fan) ? kDcStallDuty : kPwmStallDuty; }

// The fans run at full speed from power-on until the setup driver first publishes their curves. The board then starts
// each on the first segment of its profile's curve.
void LoadCurve(const FanRegisters& fan, const FanRecord& record) {
  // The order must match the values of FanProfile, which index this array.
  const FanCurve* curves[] = {&record.standard, &record.silent, &record.turbo, &record.manual};
  // These modes have no curve here, and the registers keep what they hold.
  if (record.mode >= FanProfile::FullSpeed) return;
  const FanCurve& curve = *curves[static_cast<size_t>(record.mode)];
  // A manual curve is used from its second point on. The full temperature lies two points after
  // the first in either case.
  const size_t first = record.mode == FanProfile::Manual ? 1 : 0;
  const auto degrees = static_cast<int32_t>(curve.temperatures[first + 1] - curve.temperatures[first]);
  const auto rise = static_cast<int32_t>(curve.duties[first + 1] - curve.duties[first]);

  gChip[fan.offTemperature] = FanRegisters::kNeverOff;
  gChip[fan.startTemperature] = curve.temperatures[first];
  gChip[fan.fullTemperature] = curve.temperatures[first + 2];
  gChip[fan.startDuty] = curve.duties[first];
  // Duties from 60 to 100 over 20 degrees give 40 * 8 / 20 = 16. Equal or falling temperatures
  // count as one degree, which avoids a division by zero, and a falling duty gives a flat slope.
  gChip[fan.slope] = std::clamp<int32_t>(rise * kEighths / std::max(degrees, 1), 0, FanRegisters::kSlopeMask);
}

void EFIAPI OnFanData(EFI_EVENT, void*) {
  const auto* data = Locate<FanDataProtocol>();
  // The event stays open, so a later notification can try again.
  if (!data) return;
  LoadCurve(FanRegisters(1), data->cpu);
  LoadCurve(FanRegisters(2), data->chassis);
  // The curves are loaded once; data published again does not overwrite what has been programmed
  // into the registers since.
  gChip.firstCurves.Close();
}

void EFIAPI OnCalibrate(EFI_EVENT, void*) {
  constexpr uint8_t kSafetyMargin = 3;
  FanCalibrateData data;
  FanCalibrateFlag flags;
  constexpr uint8_t kFanCount = std::size(kTopSpeeds);
  for (uint8_t fan = 1; fan <= kFanCount; ++fan) {
    // Fans count from 1, the arrays from 0. The minimum is 12 + 3 = 15 percent for PWM and 40 + 3
    // = 43 for DC.
    data.minimumDuty[fan - 1] = StallDuty(fan) + kSafetyMargin;
    flags.calibratedAs[fan - 1] = IsDrivenByDc(fan) ? FanCalibration::Dc : FanCalibration::Pwm;
  }
  WriteVariable(FanCalibrateData::kName, FanCalibrateData::kGuid, kStoredPrivately, AsBytes(data));
  WriteVariable(FanCalibrateFlag::kName, FanCalibrateFlag::kGuid, kStoredPrivately, AsBytes(flags));
  DebugPrint("fan controller: calibrated\n");
}

}  // namespace

// Both fans are controlled by the processor's temperature.
int32_t FanSpeed(uint8_t fan) {
  // The fan must be 1 or 2, since it indexes kTopSpeeds below.
  const int32_t duty = DutyAt(FanRegisters(fan), CpuTemperature() / kTenthsPerDegree);
  // Compares duty / kFullDuty with the stall percentage by cross-multiplying, so no integer
  // division rounds the result.
  if (duty * kPercent < StallDuty(fan) * kFullDuty) return 0;
  // At half duty fan 1 turns at about 1,200, give or take 9. The periods are 5,700 ms for fan 1
  // and 6,400 ms for fan 2, which keeps them out of step.
  return kTopSpeeds[fan - 1] * duty / kFullDuty + Drift(kSpeedWander, kWanderPeriod + kWanderPeriodPerFan * fan);
}

void InstallFanController(EFI_HANDLE& handle) {
  gChip.firstCurves = Event::OnProtocol(FanDataProtocol::kGuid, TPL_CALLBACK, OnFanData);
  gChip.calibration = Event::OnProtocol(kCalibrateFansSignal, TPL_CALLBACK, OnCalibrate);
  Install(handle, gProtocol);
}

void ResetFanControllerState() { gChip = {}; }

// The reset replaces the whole Controller, but the check names its fields one by one, so a new
// field must be added there.
const StateReset kStateReset{StateLayer::Board, StateLife::Boot, ResetFanControllerState,
                             [] { return AreDefault(gChip.registers, gChip.firstCurves, gChip.calibration); }};

}  // namespace orvo::chips
