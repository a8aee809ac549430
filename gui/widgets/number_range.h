// The numbers that a question allows: a minimum, a maximum, and a grid of steps that starts at the minimum.
#pragma once

#include <optional>

#include "gui/control/value.h"

namespace orvo {

// Values are 64 bits wide, those of a signed type in two's complement.
class NumberRange {
 public:
  NumberRange(ValueType type, const ValueOptions& options);

  // Nothing for a text that is no number of the range.
  std::optional<uint64_t> Parse(StringView text) const;
  // Also a number outside the range, which a variable may well hold.
  std::optional<uint64_t> ParseAny(StringView text) const;
  String Format(uint64_t value) const;

  bool CheckValueRange(uint64_t value) const;
  // One step up or down, unless that ends outside the range.
  uint64_t StepValue(uint64_t value, bool up) const;
  // Down to the grid.
  uint64_t SnapToStep(uint64_t value) const;

  // Of a text that may be a number of the range.
  size_t MinimumLength() const;
  size_t MaximumLength() const;

 private:
  // Maps the values to unsigned numbers in the same order.
  uint64_t Rank(uint64_t value) const;

  ValueType type_;
  DisplayBase base_;
  uint64_t minimum_;
  uint64_t maximum_;
  uint64_t step_;
};

}  // namespace orvo
