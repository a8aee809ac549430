// The Gregorian calendar and the real-time clock.
#pragma once

#include <optional>

#include "uefi/types.h"

namespace orvo {

constexpr bool IsLeapYear(unsigned year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

// A month outside 1 to 12 has 31 days.
uint8_t DaysInMonth(unsigned year, unsigned month);

// 0 is Sunday. Only the year, month and day are read.
uint8_t GetDayOfWeek(const EFI_TIME& date);

std::optional<EFI_TIME> ReadRealTimeClock();

}  // namespace orvo
