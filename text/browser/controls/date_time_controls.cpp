// Field-by-field editing of dates and times.
#include "text/browser/controls/date_time_controls.h"

#include "base/calendar.h"
#include "base/format.h"
#include "base/state_reset.h"
#include "engine/forms/callbacks.h"
#include "engine/forms/date_time.h"
#include "engine/strings/hii_strings.h"
#include "text/browser/controls/numeric_control.h"
#include "text/screen/metrics.h"

namespace orvo {
namespace {

enum DateField { kMonth, kDay, kYear };
enum TimeField { kHour, kMinute, kSecond };

constexpr unsigned kShortestMonth = 28;

}  // namespace

bool DateTimeControl::SetFocus(bool focused) {
  if (focused == focused_) return QuestionControl::SetFocus(focused);
  selected_ = 0;
  editing_ = false;
  return QuestionControl::SetFocus(focused);
}

EFI_TIME DateTimeControl::Read() const {
  EFI_TIME time{};
  ReadDateTimeQuestion(*record_, time);
  return time;
}

bool DateTimeControl::Write(const Values& values) const {
  EFI_TIME time = Read();
  Apply(values, time);
  return !EFI_ERROR(WriteDateTimeQuestion(*record_, time));
}

String DateTimeControl::FormatField(size_t index, unsigned value) const {
  return Format(u"%0*d", FieldAt(index).digits, value);
}

// The value is drawn on one row, whatever its length.
std::optional<String> DateTimeControl::ValueText() { return String(); }

void DateTimeControl::DrawFields() {
  if (!IsShown()) return;
  QuestionControl::Draw();
  const EFI_TIME time = Read();
  const Values values = ValuesOf(time);
  const TextRect area = ValueArea();
  DrawTextAt(area.column, area.row, String(area.width, u' '), ValueColors());

  size_t column = area.column;
  const auto put = [&](StringView text, TextAttribute colors) {
    DrawTextAt(column, area.row, text, colors);
    column += GetStringDisplayWidth(text);
  };
  put(Lead(time), ValueColors());
  for (size_t i = 0; i < kFieldCount; ++i) {
    const bool selected = focused_ && i == selected_;
    put(selected && editing_ ? typed_ : FormatField(i, values[i]), selected ? EditColors() : ValueColors());
    put(String(1, i + 1 < kFieldCount ? Separator() : u']'), ValueColors());
  }
}

// Digits enter the field from the right.
void DateTimeControl::TypeDigit(char16_t digit) {
  if (!editing_) typed_ = FormatField(selected_, ValuesOf(Read())[selected_]);
  editing_ = true;
  typed_ = typed_.substr(typed_.size() + 1 - FieldAt(selected_).digits) + digit;
}

void DateTimeControl::Step(bool up) {
  const Field& field = FieldAt(selected_);
  Values values = ValuesOf(Read());
  unsigned& value = values[selected_];
  if (up) {
    value = value >= field.highest ? field.lowest : value + 1;
  } else {
    value = value <= field.lowest ? field.highest : value - 1;
  }
  while (!Write(values) && Retry(values, up)) continue;
  typed_ = FormatField(selected_, ValuesOf(Read())[selected_]);
  editing_ = true;
}

void DateTimeControl::CommitEdit() {
  if (!std::exchange(editing_, false)) return;
  Values values = ValuesOf(Read());
  values[selected_] = static_cast<unsigned>(ParseNumber(typed_, TextNumberBase::Unsigned).value_or(0));
  SnapshotQuestionValue(&*record_);
  Write(values);
  if (GetDateTimeStorage(*record_) == DateTimeStorage::Variable) AskDriver();
}

bool DateTimeControl::Edit(ActionRecord& action, EditRules rules) {
  if (action.IsTick()) return RefreshOnTick();
  if (!AcceptsEdits() || (!action.IsKey() && !action.IsPointer())) return false;

  const bool hit = rules.pointerHitsWholeRow ? action.pointer.row == bounds_.row : action.IsPointerIn(bounds_);
  SetupAction meaning = action.Action();
  if (action.IsPointer() && !(hit && meaning == SetupAction::Enter)) meaning = SetupAction::None;
  if (meaning == SetupAction::Escape) return std::exchange(editing_, false);
  if (meaning == SetupAction::Digit) {
    TypeDigit(action.key.character);
    return true;
  }

  if (rules.commitsTyping) CommitEdit();
  switch (meaning) {
    case SetupAction::Enter:
    case SetupAction::NextField:
    case SetupAction::PreviousField:
      selected_ = (selected_ + (meaning == SetupAction::PreviousField ? kFieldCount - 1 : 1)) % kFieldCount;
      editing_ = false;
      return true;
    case SetupAction::Plus:
    case SetupAction::Minus: Step(meaning == SetupAction::Plus); return true;
    default: return false;
  }
}

constexpr TextMethodTable<DateControl> DateControl::kDefaultMethods() {
  return {
      [](DateControl& date) { date.DrawFields(); },
      [](DateControl& date, ActionRecord& action) { return date.Edit(action, {}); },
  };
}

constinit TextMethodTable<DateControl> DateControl::methods = kDefaultMethods();

const DateTimeControl::Field& DateControl::FieldAt(size_t index) const {
  static constexpr Field kFields[] = {{1, 12, 2}, {1, 31, 2}, {0, 9999, 4}};
  return kFields[index];
}

void DateControl::Apply(const Values& values, EFI_TIME& time) const {
  time.Month = static_cast<uint8_t>(values[kMonth]);
  time.Day = static_cast<uint8_t>(values[kDay]);
  time.Year = static_cast<uint16_t>(values[kYear]);
}

String DateControl::Lead(const EFI_TIME& time) const {
  return u"[" + GetHiiString(OwnStrings(), TokenOf(Str::Sunday) + GetDayOfWeek(time)) + u" ";
}

// A day that the month does not have becomes its first on the way up, and its last on the way down. A year that the
// clock does not have is left unwritten.
bool DateControl::Retry(Values& values, bool up) const {
  if (values[kDay] <= kShortestMonth) return false;
  values[kDay] = up ? 1 : values[kDay] - 1;
  return true;
}

constexpr TextMethodTable<TimeControl> TimeControl::kDefaultMethods() {
  return {
      [](TimeControl& time) { time.DrawFields(); },
      [](TimeControl& time, ActionRecord& action) { return time.Edit(action, {}); },
  };
}

constinit TextMethodTable<TimeControl> TimeControl::methods = kDefaultMethods();

const DateTimeControl::Field& TimeControl::FieldAt(size_t index) const {
  static constexpr Field kFields[] = {{0, 23, 2}, {0, 59, 2}, {0, 59, 2}};
  return kFields[index];
}

void TimeControl::Apply(const Values& values, EFI_TIME& time) const {
  time.Hour = static_cast<uint8_t>(values[kHour]);
  time.Minute = static_cast<uint8_t>(values[kMinute]);
  time.Second = static_cast<uint8_t>(values[kSecond]);
}

void UnpatchTextDateTimeSlots() {
  DateControl::methods = DateControl::kDefaultMethods();
  TimeControl::methods = TimeControl::kDefaultMethods();
  NumericControl::methods = NumericControl::kDefaultMethods();
}

const StateReset kStateReset{StateLayer::Text, StateLife::Boot, UnpatchTextDateTimeSlots,
                             [] {
                               return DateControl::methods == DateControl::kDefaultMethods() &&
                                      TimeControl::methods == TimeControl::kDefaultMethods() &&
                                      NumericControl::methods == NumericControl::kDefaultMethods();
                             },
                             StateOrder::First};

void PatchTextDateTimeSlots() {
  DateControl::methods.draw = [](DateControl&) {};
  DateControl::methods.handleAction = [](DateControl& date, ActionRecord& action) {
    return date.Edit(action, {.commitsTyping = false, .pointerHitsWholeRow = true});
  };
  TimeControl::methods.handleAction = [](TimeControl& time, ActionRecord& action) {
    return time.Edit(action, {.pointerHitsWholeRow = true});
  };
  NumericControl::methods.draw = [](NumericControl&) {};
  NumericControl::methods.handleAction = [](NumericControl& numeric, ActionRecord& action) {
    return numeric.HandleTicksOnly(action);
  };
}

}  // namespace orvo
