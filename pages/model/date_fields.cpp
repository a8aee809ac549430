// The limits of the date and time fields.
#include "pages/model/date_fields.h"

#include <algorithm>

#include "base/calendar.h"
#include "base/state_reset.h"

namespace orvo {
namespace {

constexpr uint16_t kFirstYear = 1998;
constexpr uint16_t kLastYear = 2097;
constexpr uint16_t kMonths = 12;
constexpr uint16_t kHours = 24;
constexpr uint16_t kMinutes = 60;
constexpr uint16_t kSeconds = 60;

uint8_t FromOneTo(uint16_t value, uint16_t last) { return static_cast<uint8_t>(std::clamp<uint16_t>(value, 1, last)); }
uint8_t ZeroUnlessBelow(uint16_t value, uint16_t limit) { return static_cast<uint8_t>(value < limit ? value : 0); }

}  // namespace

EFI_TIME gEditedTime;

uint16_t ReadDateField(ItemKind field) {
  switch (field) {
    case ItemKind::Year: return gEditedTime.Year;
    case ItemKind::Month: return gEditedTime.Month;
    case ItemKind::Day: return gEditedTime.Day;
    case ItemKind::Hour: return gEditedTime.Hour;
    case ItemKind::Minute: return gEditedTime.Minute;
    default: return gEditedTime.Second;
  }
}

void StoreDateField(ItemKind field, uint16_t value) {
  EFI_TIME& time = gEditedTime;
  if (field == ItemKind::Year) time.Year = std::clamp(value, kFirstYear, kLastYear);
  if (field == ItemKind::Month) time.Month = FromOneTo(value, kMonths);
  if (field == ItemKind::Hour) time.Hour = ZeroUnlessBelow(value, kHours);
  if (field == ItemKind::Minute) time.Minute = ZeroUnlessBelow(value, kMinutes);
  if (field == ItemKind::Second) time.Second = ZeroUnlessBelow(value, kSeconds);
  time.Day = FromOneTo(field == ItemKind::Day ? value : time.Day, DaysInMonth(time.Year, time.Month));
}

void ResetDateFieldsState() { gEditedTime = {}; }

const StateReset kStateReset{StateLayer::Pages, StateLife::Visit, ResetDateFieldsState,
                             [] { return AreDefault(gEditedTime); }};

}  // namespace orvo
