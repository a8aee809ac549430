// The variables that describe the board's two fans: the user's settings, the preset curves and the calibration.
#pragma once

#include "uefi/board/setup_variable.h"

enum class FanControl : uint8_t { Disabled = 0, Auto = 1, Dc = 2, Pwm = 3 };  // Disabled runs the fan at full speed.

// Arrays of two are indexed by the way the fan is driven.
inline constexpr size_t kPwmDrive = 0;
inline constexpr size_t kDcDrive = 1;

// Temperatures are in degrees Celsius and duties in percent.
struct FanSettings {
  FanControl control;
  uint8_t profile;  // A FanProfile other than FullSpeed.
  uint8_t board2[2];
  uint8_t lowSpeedLimit;  // n stands for (n + 1) x 100 RPM; zero for no limit.
  uint8_t upperTemperature;
  uint8_t maximumDuty;
  uint8_t middleTemperature[2];
  uint8_t middleDuty[2];
  uint8_t lowerTemperature[2];
  uint8_t lowerDuty[2];
  uint8_t allowFanOff;  // The chassis fan, driven by DC, may stop below its lower temperature.
};

struct ZFanVariable {
  static constexpr char16_t kName[] = u"ZFan";
  static constexpr EFI_GUID kGuid = SetupSettings::kGuid;

  FanSettings cpu;
  uint8_t board16[2];
  FanSettings chassis;
};
static_assert(offsetof(ZFanVariable, chassis) == 18 && sizeof(ZFanVariable) == 34);

inline constexpr size_t kFanCurvePoints = 5;

// Duties are on the controller's scale of 0 to 255. The last point is always at full duty.
struct FanPreset {
  uint8_t temperatures[kFanCurvePoints];
  uint8_t duties[kFanCurvePoints - 1];
};

struct ZFanConfigVariable {
  static constexpr char16_t kName[] = u"ZFanConfig";
  static constexpr EFI_GUID kGuid = SetupSettings::kGuid;

  FanPreset cpuStandard[2];
  FanPreset chassisStandard[2];
  // Turbo and Silent are the Standard curve with each temperature moved by so many degrees.
  uint8_t turboLowering[2][kFanCurvePoints];
  uint8_t silentRaising[2][kFanCurvePoints];
};
static_assert(offsetof(ZFanConfigVariable, turboLowering) == 36 && sizeof(ZFanConfigVariable) == 56);

// The lowest duty at which each fan still turns, in percent: the processor fan's, then the chassis fan's.
struct FanCalibrateData {
  static constexpr char16_t kName[] = u"FanCalibrateData";
  static constexpr EFI_GUID kGuid = "948343AC-A700-4FAB-91C1-AC27C16A0CC3"_guid;

  uint8_t minimumDuty[2];
};

enum class FanCalibration : uint32_t { None = 0, Dc = 1, Pwm = 2 };

struct FanCalibrateFlag {
  static constexpr char16_t kName[] = u"FanCalibrateFlag";
  static constexpr EFI_GUID kGuid = SetupSettings::kGuid;

  FanCalibration calibratedAs[2];
};

// What the board has detected: 1 selects DC drive for a fan whose control is Disabled or Auto.
struct SetupHwmFeatures {
  static constexpr char16_t kName[] = u"SetupHWMFeatures";
  static constexpr EFI_GUID kGuid = SetupSettings::kGuid;

  uint8_t cpuFanIsDc;
  uint8_t board1;
  uint8_t chassisFanIsDc;
  uint8_t board3[4];
};
static_assert(sizeof(SetupHwmFeatures) == 7);

// Installed with a null interface when the user asks for the fans to be calibrated.
inline constexpr EFI_GUID kCalibrateFansSignal = "11E1E16E-6536-45B2-B4BD-1BD92C0516DC"_guid;
