// Reads the markup of option texts.
#include "gui/widgets/option_text.h"

namespace orvo {
namespace {

constexpr StringView kOpening = u"[:";
constexpr size_t kKindAt = 2;
constexpr size_t kLengthAt = 4;
constexpr size_t kLengthDigits = 2;
constexpr size_t kColorAt = 7;

constexpr size_t kColorDigits = 8;
constexpr size_t kBackgroundAt = 16;
constexpr size_t kColoredTextAt = 25;

constexpr size_t kOptionsWithMarker = 3;
constexpr size_t kMarkerEndAt = 12;
constexpr Color kMarkerRed = 0xFFFF0037;

// Anything but a digit or a capital from A to F counts as 0.
uint32_t ReadHex(StringView digits) {
  uint32_t value = 0;
  for (const char16_t digit : digits) {
    value = value << 4 | (digit == UpperCaseAscii(digit) ? HexDigitValue(digit).value_or(0) : 0);
  }
  return value;
}

StringView TextFrom(StringView option, size_t start) {
  return option.substr(start, ReadHex(option.substr(kLengthAt, kLengthDigits)));
}

}  // namespace

std::optional<StyledText> ParseColorPrefix(StringView option) {
  if (option.size() < kColoredTextAt || !option.starts_with(kOpening) || option[kKindAt] != u'C') return std::nullopt;
  return StyledText{TextFrom(option, kColoredTextAt), ReadHex(option.substr(kColorAt, kColorDigits)),
                    ReadHex(option.substr(kBackgroundAt, kColorDigits))};
}

bool HasHiddenEntry(std::span<const String> options) {
  if (options.size() != kOptionsWithMarker) return false;
  const String& last = options.back();
  return last.size() > kMarkerEndAt && last.starts_with(kOpening) && last[kMarkerEndAt] == u']';
}

std::optional<StyledText> ParseMarker(std::span<const String> options) {
  if (!HasHiddenEntry(options) || options.back()[kKindAt] == u'N') return std::nullopt;
  const String& marker = options.back();
  return StyledText{TextFrom(marker, kMarkerEndAt + 1), marker[kColorAt] == u'R' ? kMarkerRed : kOpaqueWhite};
}

}  // namespace orvo
