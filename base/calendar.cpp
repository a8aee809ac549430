#include "base/calendar.h"

#include "base/firmware.h"

namespace orvo {

uint8_t DaysInMonth(unsigned year, unsigned month) {
  switch (month) {
    case 2: return IsLeapYear(year) ? 29 : 28;
    case 4:
    case 6:
    case 9:
    case 11: return 30;
    default: return 31;
  }
}

// Zeller's congruence, over a year that starts in March so that the leap day comes last.
uint8_t GetDayOfWeek(const EFI_TIME& date) {
  constexpr unsigned kCycleYears = 400;  // The calendar repeats; adding a cycle keeps year 0 from going negative.
  const bool beforeMarch = date.Month <= 2;
  const unsigned month = beforeMarch ? date.Month + 10 : date.Month - 2;
  const unsigned fullYear = date.Year + kCycleYears - (beforeMarch ? 1 : 0);
  const unsigned century = fullYear / 100;
  const unsigned year = fullYear % 100;
  return (date.Day + (13 * month - 1) / 5 + year + year / 4 + century / 4 + 5 * century) % 7;
}

std::optional<EFI_TIME> ReadRealTimeClock() {
  EFI_TIME now{};
  if (EFI_ERROR(gRT->GetTime(&now, nullptr))) return std::nullopt;
  return now;
}

}  // namespace orvo
