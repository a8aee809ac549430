// The markup that a driver may put in front of an option's text. It comes from outside, so any length is expected.
#pragma once

#include <optional>
#include <span>

#include "base/strings.h"
#include "gui/canvas/color.h"

namespace orvo {

struct StyledText {
  StringView text;
  Color color = 0;
  Color background = 0;
};

// "[:C,nn,tttttttt,bbbbbbbb]text": the text's length, its colour and its background, in hexadecimal.
std::optional<StyledText> ParseColorPrefix(StringView option);

// A third and last option of the form "[:?,nn,c????]text" is no choice, but a marker that lists leave out.
bool HasHiddenEntry(std::span<const String> options);

// The marker's text, which a combo box shows in place of its value; nothing when an N after the colon switches it off.
std::optional<StyledText> ParseMarker(std::span<const String> options);

}  // namespace orvo
