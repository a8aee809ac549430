// Keeps a table of curves for each fan and each way of driving it, and turns a chosen profile into settings and
// controller registers.
#include "pages/fan/fan_profiles.h"

#include <algorithm>

#include "base/hardware.h"
#include "base/nvram.h"
#include "base/protocols.h"
#include "base/state_reset.h"
#include "engine/variables/cache.h"
#include "pages/fan/fan_controller.h"

namespace orvo {
namespace {

// Fans are indexed from 0 here, while the controller counts from 1: ProgramFanTable adds 1, so the
// CPU fan is 1 and the chassis fan is 2.
constexpr size_t kCpuFan = 0;
constexpr size_t kChassisFan = 1;

constexpr uint32_t kFullDuty = FanRegisters::kFullDuty;
// Indexed by drive, so the order must follow kPwmDrive and kDcDrive. On the controller's scale
// these are 51 and 153.
constexpr uint32_t kDefaultMinimumDuty[] = {PercentToRaw(20), PercentToRaw(60)};  // PWM, DC.
constexpr uint32_t kHighestManualTemperature = 75;
constexpr uint32_t kManualTemperatureGap = 5;
constexpr FanCurve kFullSpeedCurve = {{0, 100, 100, 100, 100}, {kFullDuty, kFullDuty, kFullDuty, kFullDuty, kFullDuty}};

// The points of a manual curve that the user can move.
constexpr size_t kLower = 1;
// Points 0 and 4 frame the movable ones: the start temperature with the minimum duty, and 75
// degrees with full duty.
constexpr size_t kMiddle = 2;
constexpr size_t kUpper = 3;

// InitFan fills all four tables from the settings and copies the one in use for each fan into
// `live`, which is the published record. SelectFanTable later swaps the copy, and ApplyFanProfile
// writes a manual curve to both places.
struct Fans {
  FanRecord tables[2][2] = {};  // By fan, then by drive.
  FanDataProtocol live = {};
  EFI_HANDLE handle = nullptr;
};

Fans gFans;

// Any id but Cpu counts as the chassis fan, here and in SettingsOf. Functions that take an id from
// a caller therefore check LiveFanRecord for null first.
size_t FanPosition(FanId fan) { return fan == FanId::Cpu ? kCpuFan : kChassisFan; }
FanSettings& SettingsOf(ZFanVariable& settings, FanId fan) {
  return fan == FanId::Cpu ? settings.cpu : settings.chassis;
}

// An explicit PWM or DC choice wins. Auto and Disabled name no drive, so the detected one is used:
// DC only when the flag is exactly 1, otherwise PWM.
size_t CurrentDrive(FanId fan, FanControl control) {
  if (control != FanControl::Disabled && control != FanControl::Auto) {
    return control == FanControl::Dc ? kDcDrive : kPwmDrive;
  }
  const auto detected = ReadRecord<SetupHwmFeatures>().value_or(SetupHwmFeatures{});
  return (fan == FanId::Cpu ? detected.cpuFanIsDc : detected.chassisFanIsDc) == 1 ? kDcDrive : kPwmDrive;
}

// A calibration holds only for the drive that it was made with.
uint32_t MinimumDuty(FanId fan, size_t drive) {
  const auto data = ReadRecord<FanCalibrateData>();
  const auto flags = ReadRecord<FanCalibrateFlag>();
  const FanCalibration wanted = drive == kDcDrive ? FanCalibration::Dc : FanCalibration::Pwm;
  // Both records must exist and the flag must name this drive, or the default applies. A
  // calibrated 30 percent becomes 77.
  if (!data || !flags || flags->calibratedAs[FanPosition(fan)] != wanted) return kDefaultMinimumDuty[drive];
  return std::min(PercentToRaw(data->minimumDuty[FanPosition(fan)]), kFullDuty);
}

// The three presets share their duties and differ only in temperature. Needs `table.id`, which
// picks the CPU or the chassis preset.
void FillPresetCurves(FanRecord& table, size_t drive, const ZFanConfigVariable& config) {
  const FanPreset& preset = (table.id == FanId::Cpu ? config.cpuStandard : config.chassisStandard)[drive];
  for (size_t point = 0; point < kFanCurvePoints; ++point) {
    const uint8_t temperature = preset.temperatures[point];
    table.standard.temperatures[point] = temperature;
    // Lowering by no more than the temperature itself stops at zero and keeps the unsigned value
    // from wrapping: 20 lowered by 30 gives 0.
    table.turbo.temperatures[point] = temperature - std::min(temperature, config.turboLowering[drive][point]);
    table.silent.temperatures[point] = temperature + config.silentRaising[drive][point];

    // A preset may list fewer duties than the curve has points; the remaining points run at full
    // duty.
    const uint32_t duty = point < std::size(preset.duties) ? preset.duties[point] : kFullDuty;
    table.standard.duties[point] = table.turbo.duties[point] = table.silent.duties[point] = duty;
  }
  table.fullSpeed = kFullSpeedCurve;
}

// Reads `minimumDuty` and `manualStartTemperature` from the table, so InitFan must have set the
// record up before. The lower and middle points are stored per drive, but the upper temperature
// and the maximum duty are shared by both drives.
void FillManualCurve(FanRecord& table, size_t drive, const FanSettings& settings) {
  const auto duty = [](uint8_t percent) { return std::min(PercentToRaw(percent), kFullDuty); };
  table.manual = {{table.manualStartTemperature, settings.lowerTemperature[drive], settings.middleTemperature[drive],
                   settings.upperTemperature, kHighestManualTemperature},
                  {table.minimumDuty, duty(settings.lowerDuty[drive]), duty(settings.middleDuty[drive]),
                   duty(settings.maximumDuty), kFullDuty}};
  NormalizeManualTemperatures(table.manual.temperatures, table.manualStartTemperature);
}

void InitFan(FanId fan, const FanSettings& settings, const ZFanConfigVariable& config) {
  const size_t currentDrive = CurrentDrive(fan, settings.control);
  for (size_t drive : {kPwmDrive, kDcDrive}) {
    FanRecord& table = gFans.tables[FanPosition(fan)][drive];
    // Clears what an earlier call left, manual curves included, so the table depends on the
    // settings alone. The id and the minimum duty have to be set before the two fill calls below,
    // which read them.
    table = {};
    table.id = fan;
    // The reverse of StoreProfile, which records full speed as a disabled control and leaves the
    // stored profile as it was.
    table.mode = settings.control == FanControl::Disabled ? FanProfile::FullSpeed : FanProfile{settings.profile};
    table.style = fan == FanId::Cpu ? FanStyle::ProcessorFan : drive == kDcDrive ? FanStyle::Dc : FanStyle::Pwm;
    table.fanOffOffered = table.style == FanStyle::Dc;
    table.fanOff = table.fanOffOffered ? settings.allowFanOff : 0;
    // Calibration is looked up only for the drive in use; the other table gets the default
    // minimum.
    table.minimumDuty = drive == currentDrive ? MinimumDuty(fan, drive) : kDefaultMinimumDuty[drive];
    FillPresetCurves(table, drive, config);
    FillManualCurve(table, drive, settings);
  }
  *LiveFanRecord(fan) = gFans.tables[FanPosition(fan)][currentDrive];
}

// Reads the register first and writes the other bits back unchanged, since only this one belongs
// to the chassis fan's drive.
void SetChassisDriveBit(uint64_t address, bool set) {
  const uint32_t others = hardware::ReadMmio<uint32_t>(address) & ~kChassisFanDriveBit;
  hardware::WriteMmio(address, set ? others | kChassisFanDriveBit : others);
}

// Settings hold percent, the curve holds raw duties. With a minimum of 51, a lower duty of 40 is
// raised to 51 and stored as 20 percent, whereas an upper duty below the minimum is stored as full
// duty.
void StoreManualCurve(FanSettings& settings, size_t drive, const FanCurve& curve, uint32_t minimumDuty) {
  const auto percent = [](uint32_t duty) { return static_cast<uint8_t>(RawToPercent(std::min(duty, kFullDuty))); };
  settings.lowerTemperature[drive] = static_cast<uint8_t>(curve.temperatures[kLower]);
  settings.middleTemperature[drive] = static_cast<uint8_t>(curve.temperatures[kMiddle]);
  settings.upperTemperature = static_cast<uint8_t>(std::min(curve.temperatures[kUpper], kHighestManualTemperature));
  settings.lowerDuty[drive] = percent(std::max(curve.duties[kLower], minimumDuty));
  settings.middleDuty[drive] = percent(curve.duties[kMiddle]);
  settings.maximumDuty = percent(curve.duties[kUpper] < minimumDuty ? kFullDuty : curve.duties[kUpper]);
}

// Auto stays while the fan is driven as it was found to be: a drive is stored only when the user chose another one.
void StoreProfile(FanId fan, FanSettings& settings, size_t drive, FanProfile mode) {
  if (mode == FanProfile::FullSpeed) {
    settings.control = FanControl::Disabled;
    return;
  }
  // Passing Auto makes CurrentDrive return the detected drive, whatever the setting says. After
  // full speed the control is Disabled, not Auto, so the drive is then stored explicitly.
  const bool asFound = settings.control == FanControl::Auto && drive == CurrentDrive(fan, FanControl::Auto);
  if (!asFound) settings.control = drive == kDcDrive ? FanControl::Dc : FanControl::Pwm;
  if (mode < FanProfile::FullSpeed) settings.profile = static_cast<uint8_t>(mode);
}

FanPoint PointOf(const FanCurve& curve, size_t point) { return {curve.temperatures[point], curve.duties[point]}; }

// PWM takes two slopes, from point 0 through point 1 to the temperature of point 2. Every other
// style takes one slope, from point 0 to the temperature of point 1.
void ProgramPreset(FanController& controller, FanStyle style, const FanCurve& curve) {
  if (style == FanStyle::Pwm) {
    controller.ProgramFanTwoSlopes(PointOf(curve, 0), PointOf(curve, 1), curve.temperatures[2]);
  } else {
    controller.ProgramFanOneSlope(PointOf(curve, 0), curve.temperatures[1]);
  }
}

void ProgramFanTable(FanId fan, const FanRecord& table, FanProfile mode, bool fanOff) {
  FanController controller(static_cast<uint8_t>(FanPosition(fan) + 1));
  const FanCurve& manual = table.manual;
  switch (mode) {
    case FanProfile::Standard: return ProgramPreset(controller, table.style, table.standard);
    case FanProfile::Silent: return ProgramPreset(controller, table.style, table.silent);
    case FanProfile::Turbo: return ProgramPreset(controller, table.style, table.turbo);
    case FanProfile::Manual:
      controller.ProgramFanManualCurve(PointOf(manual, kLower), PointOf(manual, kMiddle), PointOf(manual, kUpper));
      // With fan-off chosen, the lower point's temperature becomes the off temperature; otherwise
      // kNeverOff is written, which replaces a threshold set by an earlier manual curve.
      return controller.SetOffTemperature(fanOff ? manual.temperatures[kLower] : FanRegisters::kNeverOff);
    case FanProfile::FullSpeed: return controller.ProgramFanFullSpeed();
  }
}

}  // namespace

// Both variables are checked before anything is written, so a missing one leaves the earlier
// records whole. The live records are filled before they are published, so a notified driver finds
// them complete.
void InitFanData() {
  const auto* settings = FindCachedVariable<ZFanVariable>();
  const auto* config = FindCachedVariable<ZFanConfigVariable>();
  if (!settings || !config) return;

  InitFan(FanId::Cpu, settings->cpu, *config);
  InitFan(FanId::Chassis, settings->chassis, *config);
  // Each time anew, which notifies the drivers that watch the curves.
  if (gFans.handle) {
    // The old and the new interface are the same address: drivers keep a valid pointer and see the
    // contents change in place.
    gBS->ReinstallProtocolInterface(gFans.handle, &FanDataProtocol::kGuid, &gFans.live, &gFans.live);
  } else {
    Install(gFans.handle, gFans.live);
  }
}

FanDataProtocol& LiveFanRecords() { return gFans.live; }

FanRecord* LiveFanRecord(FanId fan) {
  if (fan == FanId::Cpu) return &gFans.live.cpu;
  return fan == FanId::Chassis ? &gFans.live.chassis : nullptr;
}

// Overwrites the whole live record with the stored table, so edits made only to the live copy are
// lost. The settings stay as they are.
void SelectFanTable(FanId fan, FanStyle variant) {
  FanRecord* live = LiveFanRecord(fan);
  if (!live) return;

  const bool dc = variant == FanStyle::Dc;
  // Only the chassis fan has drive bits to switch. DC sets the select bit and then clears the
  // level bit; PWM clears the select bit alone.
  if (fan == FanId::Chassis && (dc || variant == FanStyle::Pwm)) {
    SetChassisDriveBit(kFanDriveSelectAddress, dc);
    if (dc) SetChassisDriveBit(kFanDriveLevelAddress, false);
  }
  *live = gFans.tables[FanPosition(fan)][dc ? kDcDrive : kPwmDrive];
}

// Updates the live record, the cached settings and the controller in one call. For a manual curve
// the table is changed too, so that SelectFanTable can bring the curve back.
void ApplyFanProfile(FanId fan, FanProfile mode, const FanCurve& manualCurve, FanStyle variant, bool fanOff) {
  FanRecord* live = LiveFanRecord(fan);
  auto* variable = FindCachedVariable<ZFanVariable>();
  // Tables that were never filled would program a fan that stands still.
  if (!live || !variable || live->id != fan) return;

  if (fan == FanId::Cpu && variant == FanStyle::ProcessorFan) {
    // The table's style has to change along with the variant, because ProgramPreset goes by the
    // table: left as ProcessorFan, it would program one slope instead of two.
    variant = gFans.tables[kCpuFan][kPwmDrive].style = FanStyle::Pwm;
  }
  const size_t drive = variant == FanStyle::Pwm ? kPwmDrive : kDcDrive;
  const bool mayStop = fan == FanId::Chassis && variant == FanStyle::Dc;
  FanRecord& table = gFans.tables[FanPosition(fan)][drive];
  FanSettings& settings = SettingsOf(*variable, fan);

  live->mode = mode;
  StoreProfile(fan, settings, drive, mode);
  if (mode == FanProfile::Manual) {
    live->manual = table.manual = manualCurve;
    StoreManualCurve(settings, drive, table.manual, live->minimumDuty);
    // Skipped when the fan may not stop, so the user's stored fan-off choice survives a curve
    // applied under PWM.
    if (mayStop) live->fanOff = settings.allowFanOff = fanOff;
  }
  // The controller gets the raw duties of the table, not the percentages just rounded for the
  // settings.
  ProgramFanTable(fan, table, mode, mayStop && fanOff);
}

// The first pass raises points towards `start`, the second lowers them from the top down, each
// limit resting on the one before. With a start of 40, the points 70, 72, 90, 75 end as 65, 70,
// 75, 75. The raised minimum of `start` + 10 for the upper point keeps the subtractions from going
// below zero. A start of at most 65 leaves room for the lower point at or above it.
void NormalizeManualTemperatures(std::span<uint32_t, kFanCurvePoints> temperatures, uint32_t start) {
  temperatures.front() = start;
  for (uint32_t point = kLower; point < kFanCurvePoints; ++point) {
    temperatures[point] = std::max(temperatures[point], start + kManualTemperatureGap * (point - 1));
  }
  temperatures.back() = std::min(temperatures.back(), kHighestManualTemperature);
  temperatures[kUpper] = std::min(temperatures[kUpper], temperatures.back());
  temperatures[kMiddle] = std::min(temperatures[kMiddle], temperatures[kUpper] - kManualTemperatureGap);
  temperatures[kLower] = std::min(temperatures[kLower], temperatures[kMiddle] - kManualTemperatureGap);
}

void ResetFanProfilesState() { gFans = {}; }

// The check names each member of Fans, so a new member has to be added here as well.
const StateReset kStateReset{StateLayer::Pages, StateLife::Boot, ResetFanProfilesState,
                             [] { return AreDefault(gFans.tables, gFans.live, gFans.handle); }};

}  // namespace orvo
