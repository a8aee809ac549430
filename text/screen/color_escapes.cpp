// Reads and removes colour escape sequences.
#include "text/screen/color_escapes.h"

#include <algorithm>
#include <optional>

namespace orvo {
namespace {

constexpr StringView kIntroducer = u"\x1B[";
constexpr StringView kSpeltIntroducer = u"\\x1b[";
constexpr char16_t kTerminator = u'm';
constexpr size_t kLongestSequence = 11;
constexpr uint8_t kFirstForegroundCode = 30;
constexpr uint8_t kFirstBackgroundCode = 40;

// ECMA-48 counts black, red, green, yellow, blue, ...; UEFI has red and blue the other way round.
TextAttribute ColorOf(uint8_t code, uint8_t firstCode) {
  constexpr TextAttribute kColors[] = {0, 4, 2, 6, 1, 5, 3, 7};
  const uint8_t index = static_cast<uint8_t>(code - firstCode);
  return index < std::size(kColors) ? kColors[index] : 0;
}

}  // namespace

size_t ColorEscapeLength(StringView text) {
  if (!text.starts_with(kIntroducer)) return 0;
  const size_t end = text.substr(0, kLongestSequence).find(kTerminator);
  return end == StringView::npos ? 0 : end + 1;
}

TextAttribute ParseColorEscape(StringView sequence, TextAttribute base) {
  std::optional<uint8_t> intensity, foreground, number;
  int separators = 0;
  for (const char16_t character : sequence.substr(kIntroducer.size(), sequence.size() - kIntroducer.size() - 1)) {
    if (character != u';') {
      number = static_cast<uint8_t>(number.value_or(0) * 10 + character - u'0');
      continue;
    }
    if (separators == 0) intensity = number;
    if (separators == 1) foreground = number;
    ++separators;
    number.reset();
  }

  unsigned result = base;
  if (number) result = (result & attribute::kForegroundMask) | ColorOf(*number, kFirstBackgroundCode) << 4;
  if (foreground) result = (result & attribute::kBackgroundMask) | ColorOf(*foreground, kFirstForegroundCode);
  if (intensity) result = *intensity != 0 ? result | attribute::kBright : result & ~unsigned{attribute::kBright};
  return static_cast<TextAttribute>(result);
}

size_t StrippedSequenceLength(StringView text) {
  if (!text.starts_with(kIntroducer) && !text.starts_with(kSpeltIntroducer)) return 0;
  return std::min(text.find(kTerminator), text.size() - 1) + 1;
}

String StripColorEscapes(StringView text) {
  String plain;
  while (!text.empty()) {
    if (const size_t sequence = StrippedSequenceLength(text)) {
      text.remove_prefix(sequence);
    } else {
      plain += text.front();
      text.remove_prefix(1);
    }
  }
  return plain;
}

}  // namespace orvo
