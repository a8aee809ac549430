// The fields of a time of day.
#include "gui/widgets/time_picker.h"

#include "gui/theme/palette.h"

namespace orvo {
namespace {

enum Field { kHour, kMinute, kSecond };

constexpr int kLastHour = 23;
constexpr int kLastMinuteOrSecond = 59;

}  // namespace

CTimePicker::CTimePicker(CViewNode* parent) : CPicker(parent, palette::kTextOnLight, u"%02d") {}

CPicker::FieldValues CTimePicker::ReadFields(const EFI_TIME& record) const {
  return {record.Hour, record.Minute, record.Second};
}

void CTimePicker::WriteFields(const FieldValues& values, EFI_TIME& record) const {
  record.Hour = static_cast<uint8_t>(values[kHour]);
  record.Minute = static_cast<uint8_t>(values[kMinute]);
  record.Second = static_cast<uint8_t>(values[kSecond]);
}

CPicker::FieldRange CTimePicker::RangeOf(size_t field, const FieldValues& /*values*/) const {
  return {0, field == kHour ? kLastHour : kLastMinuteOrSecond};
}

}  // namespace orvo
