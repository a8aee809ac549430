// Makes a text fit a control of a fixed size, whatever its language.
#pragma once

#include "gui/text/text_object.h"

namespace orvo {

// Shows `text` on one line of at most `width` pixels: at `fontSize` if it can, else a little smaller, else cut short
// with dots.
void FitOnOneLine(CTextObject* object, StringView text, int fontSize, int width);

}  // namespace orvo
