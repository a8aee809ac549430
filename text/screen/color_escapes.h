// Colour changes inside a text: ESC [ intensity ; foreground ; background m, with the colour codes of ECMA-48.
#pragma once

#include "base/strings.h"
#include "text/screen/colors.h"

namespace orvo {

inline constexpr char16_t kEscapeCharacter = 0x1B;

// The length of the sequence with which `text` begins, or 0. A sequence is at most eleven characters long.
size_t ColorEscapeLength(StringView text);

// What a whole sequence makes of `base`. The last number is always the background; a number left out changes nothing.
TextAttribute ParseColorEscape(StringView sequence, TextAttribute base);

// The length of the sequence that StripColorEscapes would take off the front of `text`, or 0.
size_t StrippedSequenceLength(StringView text);

// The text without its sequences, including those whose ESC is spelt out as backslash, x, 1, b.
String StripColorEscapes(StringView text);

}  // namespace orvo
