// Numbers as the text forms browser shows and reads them.
#pragma once

#include <optional>

#include "base/strings.h"

namespace orvo {

// These are not the display bases of the graphical toolkit.
enum class TextNumberBase : uint8_t { Unsigned = 10, Hexadecimal = 16, Signed = 32 };

// Holds every signed and every unsigned 64-bit value, and their sums.
using WideNumber = __int128;

// Reads up to the first character that is no digit of the base. Absent when the digits need more than 64 bits.
std::optional<WideNumber> ParseNumber(StringView text, TextNumberBase base);

String FormatNumericValue(WideNumber value, TextNumberBase base);

bool IsDigitOf(char16_t character, TextNumberBase base);

}  // namespace orvo
