// Makes a text fit a control of a fixed size, whatever its language.
#pragma once

#include "gui/text/text_object.h"

namespace orvo {

// Shows `text` on one line of at most `width` pixels: at `fontSize` if it can, else a little smaller, else cut short
// with dots.
void FitOnOneLine(CTextObject* object, StringView text, int fontSize, int width);

// The height of a text wrapped at words, as a label with AutoHeight shows it on this screen. Font size, width and the
// answer are in layout units.
int LayoutTextHeight(StringView text, int fontSize, int width);

// The text cut short with dots after as many of its lines as fit into `height` (all units of the layout); the text
// itself when it fits.
String FitIntoHeight(StringView text, int fontSize, int width, int height);
// The same in pixels of this screen.
String FitIntoPixelHeight(StringView text, int fontSize, int width, int height);

}  // namespace orvo
