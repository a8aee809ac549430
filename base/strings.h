// Text. Everything that a user sees is UTF-16; language codes, logs and wire protocols are ASCII.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace orvo {

using String = std::u16string;
using StringView = std::u16string_view;
using Ascii = std::string;
using AsciiView = std::string_view;

// Each byte becomes the code unit of the same value.
String ToUtf16(AsciiView text);

// Code units outside ASCII become '?'.
Ascii ToAscii(StringView text);

// UTF-8 (RFC 3629) into UTF-16, or nothing when the bytes are not well-formed UTF-8.
std::optional<String> FromUtf8(AsciiView text);

// A view of a zero-terminated text that came from another driver and may be null.
inline StringView ViewOf(const char16_t* text) { return text ? StringView(text) : StringView(); }

// The text of a fixed-size field: up to its first zero, or all of it.
template <typename Char>
constexpr std::basic_string_view<Char> FieldText(const Char* field, size_t capacity) {
  const std::basic_string_view<Char> all(field, capacity);
  return all.substr(0, all.find(Char{}));
}
template <typename Char, size_t N>
constexpr std::basic_string_view<Char> FieldText(const Char (&field)[N]) {
  return FieldText(field, N);
}

// Copies as much of `text` as leaves room for a terminator, and zeroes the rest of the field.
void CopyToField(std::span<char16_t> field, StringView text);
void CopyToField(std::span<char> field, AsciiView text);

constexpr bool IsDigit(char16_t unit) { return unit >= u'0' && unit <= u'9'; }
constexpr char16_t UpperCaseAscii(char16_t unit) { return unit >= u'a' && unit <= u'z' ? unit - u'a' + u'A' : unit; }
constexpr bool IsLetter(char16_t unit) { return UpperCaseAscii(unit) >= u'A' && UpperCaseAscii(unit) <= u'Z'; }
void UpperCaseAscii(std::span<char16_t> text);

bool EqualsIgnoringCase(StringView left, StringView right);
bool EqualsIgnoringCase(AsciiView left, AsciiView right);

// Without the blanks, tabs and line ends at either end.
StringView Trim(StringView text);
AsciiView Trim(AsciiView text);

// The value of 0-9, a-f or A-F.
std::optional<uint8_t> HexDigitValue(char16_t unit);

// Nothing unless the whole text is digits of the base (at most 16) and the value fits 64 bits.
std::optional<uint64_t> ParseUnsigned(StringView text, unsigned base = 10);
std::optional<uint64_t> ParseUnsigned(AsciiView text, unsigned base = 10);

// Removes and returns the text before the first separator (all of it when there is none); drops the separator.
template <typename Char>
constexpr std::basic_string_view<Char> TakeUntil(std::basic_string_view<Char>& text, Char separator) {
  const std::basic_string_view<Char> head = text.substr(0, text.find(separator));
  text.remove_prefix(head.size() < text.size() ? head.size() + 1 : head.size());
  return head;
}

}  // namespace orvo
