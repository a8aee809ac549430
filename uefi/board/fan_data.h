// The fan data protocol, through which other drivers see the curves that the fans run on.
#pragma once

#include "uefi/board/fan_settings.h"

enum class FanId : uint32_t { None = 0, Cpu = 14, Chassis = 15 };

enum class FanProfile : uint32_t { Standard = 0, Silent = 1, Turbo = 2, Manual = 3, FullSpeed = 4 };

enum class FanStyle : uint32_t {
  Pwm = 0,           // Programmed with two slopes.
  Dc = 1,            // One slope.
  ProcessorFan = 2,  // One slope, and no choice between PWM and DC is offered.
};

struct FanCurve {
  uint32_t temperatures[kFanCurvePoints];  // Degrees Celsius.
  uint32_t duties[kFanCurvePoints];        // 0 to 255.
};

struct FanRecord {
  FanId id;
  FanProfile mode;  // As stored in ZFan, so it may be out of range.
  FanStyle style;
  uint8_t fanOffOffered;
  uint8_t fanOff;
  uint8_t reserved[2];
  FanCurve standard;
  FanCurve turbo;
  FanCurve silent;
  FanCurve fullSpeed;
  FanCurve manual;
  uint32_t manualStartTemperature;
  uint32_t minimumDuty;
};
static_assert(offsetof(FanRecord, standard) == 0x10 && offsetof(FanRecord, manual) == 0xB0 && sizeof(FanRecord) == 224);

struct FanDataProtocol {
  static constexpr EFI_GUID kGuid = "668A01C6-3A88-4C0A-9152-A1B83FB84196"_guid;

  FanRecord cpu;
  FanRecord chassis;
};
