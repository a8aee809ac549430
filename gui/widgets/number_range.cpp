// Range checks and steps, free of overflow at every width.
#include "gui/widgets/number_range.h"

#include <algorithm>

#include "gui/control/value_text.h"

namespace orvo {
namespace {

constexpr uint64_t kSignBit = uint64_t{1} << 63;

}  // namespace

NumberRange::NumberRange(ValueType type, const ValueOptions& options)
    : type_(type),
      base_(options.base),
      minimum_(WidenInteger(options.minimum, type)),
      maximum_(WidenInteger(options.maximum, type)),
      step_(options.step) {}

uint64_t NumberRange::Rank(uint64_t value) const { return IsSigned(type_) ? value ^ kSignBit : value; }

std::optional<uint64_t> NumberRange::Parse(StringView text) const {
  const std::optional<uint64_t> value = ParseAny(text);
  return value && CheckValueRange(*value) ? value : std::nullopt;
}

std::optional<uint64_t> NumberRange::ParseAny(StringView text) const {
  const bool hexadecimal = base_ == DisplayBase::Hexadecimal;
  const std::optional<uint64_t> value = hexadecimal ? ParseHexText(text) : ParseDecimalText(text);
  if (!value) return std::nullopt;

  // A huge number must not pass as the negative one that has the same bits, nor the other way round.
  const bool readsNegative = IsSigned(type_) && (*value & kSignBit) != 0;
  if (!hexadecimal && *value != 0 && readsNegative != text.starts_with(u'-')) return std::nullopt;
  return value;
}

String NumberRange::Format(uint64_t value) const { return IntegerToText(static_cast<int64_t>(value), type_, base_); }

bool NumberRange::CheckValueRange(uint64_t value) const {
  return IsInteger(type_) && Rank(value) >= Rank(minimum_) && Rank(value) <= Rank(maximum_);
}

uint64_t NumberRange::StepValue(uint64_t value, bool up) const {
  const uint64_t room = up ? UINT64_MAX - Rank(value) : Rank(value);
  const uint64_t stepped = up ? value + step_ : value - step_;
  return step_ <= room && CheckValueRange(stepped) ? stepped : value;
}

uint64_t NumberRange::SnapToStep(uint64_t value) const {
  return step_ == 0 ? value : value - (value - minimum_) % step_;
}

size_t NumberRange::MinimumLength() const { return minimum_ == 0 ? 0 : 1; }

size_t NumberRange::MaximumLength() const {
  return std::max<size_t>({DigitCount(minimum_, base_, type_), DigitCount(maximum_, base_, type_), 1});
}

}  // namespace orvo
