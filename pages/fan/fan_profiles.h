// The curves of the two fans for every profile, and the choice of a profile, which takes effect at once and reaches
// NVRAM with the next save.
#pragma once

#include <span>

#include "uefi/board/fan_data.h"

namespace orvo {

// (Re)builds the records from the cached settings and publishes them. Changes nothing without ZFan and ZFanConfig.
void InitFanData();

// The records of the way each fan is driven now. All zero until InitFanData has succeeded.
FanDataProtocol& LiveFanRecords();
// Null for an id that is neither fan's.
FanRecord* LiveFanRecord(FanId fan);

// Switches the fan's live record, and the chassis fan's drive, between PWM and DC.
void SelectFanTable(FanId fan, FanStyle variant);

// `manualCurve` counts only for FanProfile::Manual, and `fanOff` only for the chassis fan driven by DC.
void ApplyFanProfile(FanId fan, FanProfile mode, const FanCurve& manualCurve, FanStyle variant, bool fanOff);

// Spreads the temperatures at least five degrees apart, between `start` and 75 degrees.
void NormalizeManualTemperatures(std::span<uint32_t, kFanCurvePoints> temperatures, uint32_t start);

// Between percent and the controller's scale of 0 to 255, rounded to the nearest.
constexpr uint32_t PercentToRaw(uint32_t percent) { return (percent * 255 + 50) / 100; }
constexpr uint32_t RawToPercent(uint32_t raw) { return (raw * 200 + 255) / 510; }

// Forgets the fan tables and the protocol handle, as at power-on.
void ResetFanProfilesState();

}  // namespace orvo
