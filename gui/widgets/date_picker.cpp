// The fields of a date. They are stepped one by one; only a committed date is made to exist.
#include "gui/widgets/date_picker.h"

#include "base/calendar.h"

namespace orvo {
namespace {

enum Field { kDay, kMonth, kYear };

constexpr int kMonths = 12;
constexpr int kFirstYear = 1990;
constexpr int kLastYear = 2100;

}  // namespace

CDatePicker::CDatePicker(CViewNode* parent) : CPicker(parent, kOpaqueWhite, u"%04d") {}

CPicker::FieldValues CDatePicker::ReadFields(const EFI_TIME& record) const {
  return {record.Day, record.Month, record.Year};
}

void CDatePicker::WriteFields(const FieldValues& values, EFI_TIME& record) const {
  record.Day = static_cast<uint8_t>(std::min(values[kDay], RangeOf(kDay, values).last));
  record.Month = static_cast<uint8_t>(values[kMonth]);
  record.Year = static_cast<uint16_t>(values[kYear]);
}

CPicker::FieldRange CDatePicker::RangeOf(size_t field, const FieldValues& values) const {
  if (field == kDay) return {1, DaysInMonth(values[kYear], values[kMonth])};
  return field == kMonth ? FieldRange{1, kMonths} : FieldRange{kFirstYear, kLastYear};
}

}  // namespace orvo
