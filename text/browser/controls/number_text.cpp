// Parses and formats the numbers of numeric, date and time questions.
#include "text/browser/controls/number_text.h"

#include <algorithm>

#include "base/format.h"

namespace orvo {

bool IsDigitOf(char16_t character, TextNumberBase base) {
  return base == TextNumberBase::Hexadecimal ? HexDigitValue(character).has_value() : IsDigit(character);
}

std::optional<WideNumber> ParseNumber(StringView text, TextNumberBase base) {
  const bool negative = base == TextNumberBase::Signed && text.starts_with(u'-');
  if (negative) text.remove_prefix(1);
  const auto end = std::find_if_not(text.begin(), text.end(), [base](char16_t unit) { return IsDigitOf(unit, base); });
  if (end == text.begin()) return 0;

  const auto magnitude = ParseUnsigned(StringView(text.begin(), end), base == TextNumberBase::Hexadecimal ? 16 : 10);
  if (!magnitude) return std::nullopt;
  return negative ? -WideNumber{*magnitude} : WideNumber{*magnitude};
}

String FormatNumericValue(WideNumber value, TextNumberBase base) {
  const auto bits = static_cast<uint64_t>(value);
  if (base == TextNumberBase::Hexadecimal) return Format(u"%lx", bits);
  // The formatter's decimals are signed.
  return value > INT64_MAX ? Format(u"%ld%d", bits / 10, bits % 10) : Format(u"%ld", bits);
}

}  // namespace orvo
