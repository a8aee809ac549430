// DATE and TIME questions, whose value lives in a variable, in the real-time clock or in the wake-up alarm.
#pragma once

#include <cstdint>

#include "uefi/system_table.h"

namespace orvo {

struct SetupControl;

enum class DateTimeStorage : uint8_t { Variable = 0x00, Clock = 0x10, WakeUp = 0x20, Unsupported = 0x30 };

// A control without an opcode stands for the clock.
DateTimeStorage GetDateTimeStorage(const SetupControl& control);

// A question in a variable fills only its own three fields.
EFI_STATUS ReadDateTimeQuestion(const SetupControl& control, EFI_TIME& time);

// The clock and the alarm change at once. In a variable, a field that is out of range keeps its value.
EFI_STATUS WriteDateTimeQuestion(const SetupControl& control, const EFI_TIME& time);

}  // namespace orvo
