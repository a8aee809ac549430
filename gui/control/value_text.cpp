// Conversions between value bytes and text.
#include "gui/control/value_text.h"

#include "base/format.h"

namespace orvo {
namespace {

constexpr unsigned kHexadecimal = 16;

EFI_TIME ReadTime(ByteSpan value) {
  EFI_TIME time{};
  CopyBytes(AsMutableBytes(time), value);
  return time;
}

// The bits of the type's width alone.
uint64_t UnsignedBits(uint64_t bits, ValueType type) { return LoadUnsigned(AsBytes(bits).first(IntegerWidth(type))); }

}  // namespace

int64_t WidenInteger(uint64_t bits, ValueType type) {
  if (!IsSigned(type)) return static_cast<int64_t>(UnsignedBits(bits, type));
  const size_t spareBits = (sizeof(bits) - IntegerWidth(type)) * 8;
  return static_cast<int64_t>(bits << spareBits) >> spareBits;
}

int64_t ReadInteger(ByteSpan value, ValueType type) { return WidenInteger(LoadUnsigned(value), type); }

String FormatDecimal(int64_t value) { return Format(u"%ld", value); }

String IntegerToText(int64_t value, ValueType type, DisplayBase base) {
  if (base == DisplayBase::Hexadecimal) return Format(u"%lX", value);
  if (base != DisplayBase::SignedDecimal && base != DisplayBase::UnsignedDecimal) return {};
  if (value >= 0 || !IsUnsigned(type)) return FormatDecimal(value);
  // The formatter's decimals are signed; without its last digit the number fits.
  const auto bits = static_cast<uint64_t>(value);
  return Format(u"%ld%d", bits / 10, bits % 10);
}

String TimeToText(ByteSpan value, ValueType type) {
  const EFI_TIME time = ReadTime(value);
  return Format(type == ValueType::HourMinute ? u"%02d:%02d" : u"%02d:%02d:%02d", time.Hour, time.Minute, time.Second);
}

std::optional<String> ValueToText(ByteSpan value, ValueType type, DisplayBase base) {
  switch (type) {
    case ValueType::String:
    case ValueType::Option:
    case ValueType::Password:
    case ValueType::FixedString: return LoadString(value);
    case ValueType::Check: return LoadAt<uint8_t>(value).value_or(0) != 0 ? u"1" : u"0";
    case ValueType::Date: {
      const EFI_TIME date = ReadTime(value);
      return Format(u"%02d/%02d/%04d", date.Month, date.Day, date.Year);
    }
    case ValueType::Time:
    case ValueType::HourMinute: return TimeToText(value, type);
    default:
      if (!IsInteger(type)) return std::nullopt;
      return IntegerToText(ReadInteger(value, type), type, base);
  }
}

std::optional<uint64_t> ParseHexText(StringView text) { return text.empty() ? 0 : ParseUnsigned(text, kHexadecimal); }

std::optional<uint64_t> ParseDecimalText(StringView text) {
  text = Trim(text);
  const bool negative = text.starts_with(u'-');
  if (negative || text.starts_with(u'+')) text.remove_prefix(1);
  const StringView digits = text.substr(0, text.find_first_not_of(u"0123456789"));
  const std::optional<uint64_t> magnitude = digits.empty() ? 0 : ParseUnsigned(digits);
  if (!magnitude || !negative) return magnitude;
  if (*magnitude > uint64_t{INT64_MAX} + 1) return std::nullopt;
  return 0 - *magnitude;
}

std::optional<Bytes> TextToValue(StringView text, ValueType type, DisplayBase base) {
  if (type == ValueType::String || type == ValueType::Option || type == ValueType::Password) return TextBytes(text);
  if (!IsInteger(type)) return std::nullopt;
  const std::optional<uint64_t> number = base == DisplayBase::Hexadecimal ? ParseHexText(text) : ParseDecimalText(text);
  if (!number) return std::nullopt;
  return ValueBytes(*number);
}

uint16_t DigitCount(uint64_t bits, DisplayBase base, ValueType type) {
  if (UnsignedBits(bits, type) == 0) return 0;
  const String text = base == DisplayBase::SignedDecimal
                          ? IntegerToText(WidenInteger(bits, type), type, base)
                          : IntegerToText(static_cast<int64_t>(UnsignedBits(bits, type)), ValueType::Unsigned64, base);
  return static_cast<uint16_t>(text.size());
}

Bytes TextBytes(StringView text) { return ByteWriter().TerminatedString(text).Finish(); }

}  // namespace orvo
