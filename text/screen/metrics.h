// How much of the character screen a text takes, by the glyphs of the platform's HII font.
//
// Colour escape sequences and the narrow and wide markers take no room.
#pragma once

#include "base/strings.h"
#include "uefi/hii.h"

namespace orvo {

// The width in cells, up to the first character that the font fails to look up.
size_t GetStringDisplayWidth(StringView text);

bool IsWideGlyph(char16_t character);

// The characters at the start of `text` that take no room: a marker or a whole escape sequence.
size_t InvisiblePrefixLength(StringView text);

// How many leading characters fit into `width` cells.
size_t FitStringToWidth(StringView text, size_t width);
StringView CutToWidth(StringView text, size_t width);
// The text itself when it fits; otherwise as much of it as fits with "..." behind.
String Ellipsize(StringView text, size_t width);

size_t GetWidestLine(StringView text);
size_t GetHiiStringDisplayWidth(EFI_HII_HANDLE handle, uint16_t token);

void FreeGlyphWidthCache();

}  // namespace orvo
