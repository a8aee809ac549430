// Draws text, fills and frames into the active screen buffer. Nothing here marks rows dirty, and nothing reaches
// outside the buffer.
#pragma once

#include "base/strings.h"
#include "text/screen/colors.h"

namespace orvo {

namespace glyph {

inline constexpr char16_t kHorizontal = u'─';
inline constexpr char16_t kVertical = u'│';
inline constexpr char16_t kTopLeft = u'┌';
inline constexpr char16_t kTopRight = u'┐';
inline constexpr char16_t kBottomLeft = u'└';
inline constexpr char16_t kBottomRight = u'┘';
inline constexpr char16_t kLeftTee = u'├';
inline constexpr char16_t kRightTee = u'┤';
inline constexpr char16_t kTopTee = u'┬';
inline constexpr char16_t kBottomTee = u'┴';
inline constexpr char16_t kFullBlock = u'█';
inline constexpr char16_t kLightShade = u'░';
inline constexpr char16_t kUp = u'▲';
inline constexpr char16_t kDown = u'▼';
inline constexpr char16_t kLeft = u'◄';
inline constexpr char16_t kRight = u'►';

}  // namespace glyph

// A rectangle of cells.
struct TextRect {
  size_t column = 0;
  size_t row = 0;
  size_t width = 0;
  size_t height = 0;

  // The first column and row outside.
  size_t Right() const { return column + width; }
  size_t Bottom() const { return row + height; }
  bool Contains(size_t atColumn, size_t atRow) const {
    return atColumn >= column && atColumn < Right() && atRow >= row && atRow < Bottom();
  }
};

// What is left of `size` cells when `taken` of them are used, if any.
constexpr size_t Remaining(size_t size, size_t taken) { return size > taken ? size - taken : 0; }

enum class TextAlignment : uint8_t { Center = 0, Left = 1, Right = 2 };

// The text runs on into the next row. Colour escape sequences in it start from `attribute`.
void DrawTextAt(size_t column, size_t row, StringView text, TextAttribute attribute = attribute::kKeep);
void DrawGlyphAt(size_t column, size_t row, char16_t glyph, TextAttribute attribute = attribute::kKeep);
// Stores a character in bright white on black at a position in the buffer.
void PutCharAtCell(char16_t character, size_t cell);

// Between column `left` and column `right`, which is excluded. Only centred text is cut to that room.
void DrawAlignedText(size_t left, size_t right, size_t row, TextAlignment alignment, StringView text,
                     TextAttribute attribute = attribute::kKeep);
// As many lines as the area has rows.
void DrawWrappedText(const TextRect& area, StringView text, TextAttribute attribute = attribute::kKeep);

// Blanks the area, but never the last row or column of the screen.
void FillScreenArea(const TextRect& area, TextAttribute attribute);

// A horizontal line of `width` cells, the two ends included.
void DrawRule(size_t column, size_t row, size_t width, char16_t leftEnd = glyph::kLeftTee,
              char16_t rightEnd = glyph::kRightTee);
void DrawBoxFrame(const TextRect& box);
// The shadow falls two columns to the right and one row down.
void DrawShadowedBox(const TextRect& box, TextAttribute attribute, bool framed, bool shadowed);

// A column with an arrow at each end. The thumb shows which `visible` of `total` lines are seen, from line `first`.
void DrawScrollBar(const TextRect& bar, size_t first, size_t visible, size_t total, TextAttribute attribute);

}  // namespace orvo
