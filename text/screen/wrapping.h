// Breaks a text into the lines in which it is drawn.
#pragma once

#include <vector>

#include "base/strings.h"

namespace orvo {

// The pieces between line ends (CR LF, LF or CR). A line end at the very end of the text adds no empty piece.
std::vector<StringView> SplitTextLines(StringView text);

// Lines of at most `width` cells, broken at blanks where there are any. A line holds at least one character, however
// small the width, and begins with the colour sequence that was in force at the end of the line before.
std::vector<String> WrapText(StringView text, size_t width);

}  // namespace orvo
