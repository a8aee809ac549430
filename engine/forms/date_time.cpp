// Reads and writes DATE and TIME questions.
#include "engine/forms/date_time.h"

#include "base/firmware.h"
#include "engine/forms/ifr.h"
#include "engine/forms/question.h"
#include "engine/setup_data/records.h"

namespace orvo {
namespace {

// The highest value of each field that WriteCached stores; the year has no bound here.
constexpr uint8_t kLastMonth = 12;
constexpr uint8_t kLastDay = 31;
constexpr uint8_t kLastHour = 23;
constexpr uint8_t kLastMinute = 59;
constexpr uint8_t kLastSecond = 59;

// The first of the three that is not above `last`.
uint8_t FirstInRange(uint8_t last, uint8_t wanted, uint8_t current, uint8_t fallback) {
  // For a month with 1 as fallback, a wanted 0xFF gives the current 7, or 1 if the current month
  // is itself above 12.
  if (wanted <= last) return wanted;
  return current <= last ? current : fallback;
}

template <typename Value>
Value Cached(const SetupControl& control) {
  // Needs the read to give all sizeof(Value) bytes, as the result is used unchecked.
  return *LoadAt<Value>(ReadQuestionBytes(control, sizeof(Value)));
}

// Fills only the date or only the time of day; the other fields stay as the caller had them.
void ReadCached(const SetupControl& control, EFI_TIME& time) {
  if (control.type == SetupControlType::Date) {
    const auto date = Cached<EFI_HII_DATE>(control);
    time.Year = date.Year;
    time.Month = date.Month;
    time.Day = date.Day;
  } else {
    const auto clock = Cached<EFI_HII_TIME>(control);
    time.Hour = clock.Hour;
    time.Minute = clock.Minute;
    time.Second = clock.Second;
  }
}

EFI_STATUS WriteCached(const SetupControl& control, const EFI_TIME& time) {
  EFI_TIME current{};
  // The cached value stands in for fields that are out of range.
  ReadCached(control, current);
  if (control.type == SetupControlType::Date) {
    const EFI_HII_DATE date{time.Year, FirstInRange(kLastMonth, time.Month, current.Month, 1),
                            FirstInRange(kLastDay, time.Day, current.Day, 1)};
    return WriteQuestionBytes(control, AsBytes(date));
  }
  const EFI_HII_TIME clock{FirstInRange(kLastHour, time.Hour, current.Hour, 0),
                           FirstInRange(kLastMinute, time.Minute, current.Minute, 0),
                           FirstInRange(kLastSecond, time.Second, current.Second, 0)};
  return WriteQuestionBytes(control, AsBytes(clock));
}

}  // namespace

DateTimeStorage GetDateTimeStorage(const SetupControl& control) {
  if (!control.opcode) return DateTimeStorage::Clock;
  // Serves TIME questions too, whose flags lie at the same place. The bits are not shifted, so the
  // enumerators must equal the masked flags.
  return static_cast<DateTimeStorage>(ifr::Read<EFI_IFR_DATE>(control.opcode).Flags & EFI_QF_DATE_STORAGE);
}

EFI_STATUS ReadDateTimeQuestion(const SetupControl& control, EFI_TIME& time) {
  bool enabled = false;
  bool pending = false;
  switch (GetDateTimeStorage(control)) {
    case DateTimeStorage::Clock: return gRT->GetTime(&time, nullptr);
    // Both flags are dropped: the wake-up time is given even when the alarm is off.
    case DateTimeStorage::WakeUp: return gRT->GetWakeupTime(&enabled, &pending, &time);
    case DateTimeStorage::Variable: ReadCached(control, time); return EFI_SUCCESS;
    default: return EFI_UNSUPPORTED;
  }
}

EFI_STATUS WriteDateTimeQuestion(const SetupControl& control, const EFI_TIME& time) {
  switch (GetDateTimeStorage(control)) {
    // Sets the whole clock, so the caller must fill in date and time of day even when the question
    // shows one of them.
    case DateTimeStorage::Clock: return gRT->SetTime(&time);
    // Storing a wake-up time also switches the alarm on.
    case DateTimeStorage::WakeUp: return gRT->SetWakeupTime(true, &time);
    case DateTimeStorage::Variable: return WriteCached(control, time);
    default: return EFI_UNSUPPORTED;
  }
}

}  // namespace orvo
