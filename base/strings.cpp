#include "base/strings.h"

#include <algorithm>

namespace orvo {
namespace {

constexpr char16_t kLastAscii = 0x7F;

constexpr char16_t Widen(char unit) { return static_cast<uint8_t>(unit); }
constexpr char16_t Widen(char16_t unit) { return unit; }

template <typename Char>
void CopyTerminated(std::span<Char> field, std::basic_string_view<Char> text) {
  if (field.empty()) return;
  const size_t copied = text.copy(field.data(), field.size() - 1);
  std::fill(field.begin() + static_cast<ptrdiff_t>(copied), field.end(), Char{});
}

template <typename View>
bool EqualWhenUpperCased(View left, View right) {
  return std::equal(left.begin(), left.end(), right.begin(), right.end(),
                    [](auto a, auto b) { return UpperCaseAscii(Widen(a)) == UpperCaseAscii(Widen(b)); });
}

template <typename View>
View WithoutOuterSpace(View text) {
  auto isSpace = [](auto unit) { return unit == ' ' || unit == '\t' || unit == '\r' || unit == '\n'; };
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  return text;
}

template <typename View>
std::optional<uint64_t> ParseDigits(View text, unsigned base) {
  if (text.empty()) return std::nullopt;
  uint64_t value = 0;
  for (const auto unit : text) {
    const std::optional<uint8_t> digit = HexDigitValue(Widen(unit));
    if (!digit || *digit >= base) return std::nullopt;
    if (__builtin_mul_overflow(value, base, &value) || __builtin_add_overflow(value, *digit, &value))
      return std::nullopt;
  }
  return value;
}

}  // namespace

String ToUtf16(AsciiView text) {
  String wide(text.size(), u'\0');
  std::transform(text.begin(), text.end(), wide.begin(), [](char unit) { return Widen(unit); });
  return wide;
}

std::optional<String> FromUtf8(AsciiView text) {
  constexpr uint8_t kLeadPayload[] = {0x7F, 0x1F, 0x0F, 0x07};  // Of a sequence of 1 to 4 bytes.
  constexpr uint8_t kContinuationMask = 0xC0, kContinuation = 0x80, kPayloadBits = 6;
  constexpr uint32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
  constexpr uint32_t kLastCodePoint = 0x10FFFF, kFirstSurrogate = 0xD800, kLastSurrogate = 0xDFFF;
  constexpr uint32_t kFirstSupplementary = 0x10000, kHighSurrogate = 0xD800, kLowSurrogate = 0xDC00;
  constexpr uint32_t kSurrogateBits = 10, kSurrogateMask = (1u << kSurrogateBits) - 1;
  String wide;
  for (size_t offset = 0; offset < text.size();) {
    const auto lead = static_cast<uint8_t>(text[offset]);
    const size_t length = lead < 0x80 ? 1 : lead < 0xC0 ? 0 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF8 ? 4 : 0;
    if (length == 0 || offset + length > text.size()) return std::nullopt;
    uint32_t point = lead & kLeadPayload[length - 1];
    for (size_t index = 1; index < length; ++index) {
      const auto unit = static_cast<uint8_t>(text[offset + index]);
      if ((unit & kContinuationMask) != kContinuation) return std::nullopt;
      point = point << kPayloadBits | (unit & static_cast<uint8_t>(~kContinuationMask));
    }
    if (point < kSmallest[length - 1] || point > kLastCodePoint ||
        (point >= kFirstSurrogate && point <= kLastSurrogate))
      return std::nullopt;
    if (point >= kFirstSupplementary) {
      point -= kFirstSupplementary;
      wide += static_cast<char16_t>(kHighSurrogate | point >> kSurrogateBits);
      wide += static_cast<char16_t>(kLowSurrogate | (point & kSurrogateMask));
    } else {
      wide += static_cast<char16_t>(point);
    }
    offset += length;
  }
  return wide;
}

Ascii ToAscii(StringView text) {
  Ascii narrow(text.size(), '\0');
  std::transform(text.begin(), text.end(), narrow.begin(),
                 [](char16_t unit) { return unit <= kLastAscii ? static_cast<char>(unit) : '?'; });
  return narrow;
}

void CopyToField(std::span<char16_t> field, StringView text) { CopyTerminated(field, text); }
void CopyToField(std::span<char> field, AsciiView text) { CopyTerminated(field, text); }

void UpperCaseAscii(std::span<char16_t> text) {
  for (char16_t& unit : text) unit = UpperCaseAscii(unit);
}

bool EqualsIgnoringCase(StringView left, StringView right) { return EqualWhenUpperCased(left, right); }
bool EqualsIgnoringCase(AsciiView left, AsciiView right) { return EqualWhenUpperCased(left, right); }

StringView Trim(StringView text) { return WithoutOuterSpace(text); }
AsciiView Trim(AsciiView text) { return WithoutOuterSpace(text); }

std::optional<uint8_t> HexDigitValue(char16_t unit) {
  const size_t value = StringView(u"0123456789ABCDEF").find(UpperCaseAscii(unit));
  if (value == StringView::npos) return std::nullopt;
  return static_cast<uint8_t>(value);
}

std::optional<uint64_t> ParseUnsigned(StringView text, unsigned base) { return ParseDigits(text, base); }
std::optional<uint64_t> ParseUnsigned(AsciiView text, unsigned base) { return ParseDigits(text, base); }

}  // namespace orvo
