// The drawing primitives of the character screen.
#include "text/screen/drawing.h"

#include <algorithm>

#include "text/screen/color_escapes.h"
#include "text/screen/metrics.h"
#include "text/screen/screen_buffer.h"
#include "text/screen/wrapping.h"

namespace orvo {

void DrawTextAt(size_t column, size_t row, StringView text, TextAttribute attribute) {
  if (row >= ScreenRows() || column >= TextScreenBuffer::kCapacity || GetStringDisplayWidth(text) == 0) return;

  auto& cells = ActiveTextScreen().cells;
  TextAttribute current = attribute;
  for (size_t cell = row * ScreenColumns() + column; !text.empty() && cell < cells.size();) {
    if (const size_t invisible = InvisiblePrefixLength(text)) {
      if (text.front() == kEscapeCharacter) current = ParseColorEscape(text.substr(0, invisible), attribute);
      text.remove_prefix(invisible);
      continue;
    }
    cells[cell].character = text.front();
    const size_t end = std::min(cell + (IsWideGlyph(text.front()) ? 2 : 1), cells.size());
    for (; cell < end; ++cell) {
      if (current != attribute::kKeep) cells[cell].attribute = current;
    }
    text.remove_prefix(1);
  }
}

void DrawGlyphAt(size_t column, size_t row, char16_t glyph, TextAttribute attribute) {
  DrawTextAt(column, row, StringView(&glyph, 1), attribute);
}

void PutCharAtCell(char16_t character, size_t cell) {
  if (cell < TextScreenBuffer::kCapacity) ActiveTextScreen().cells[cell] = {character, attribute::kHighlight};
}

void DrawAlignedText(size_t left, size_t right, size_t row, TextAlignment alignment, StringView text,
                     TextAttribute attribute) {
  const size_t room = Remaining(right, left);
  const size_t spare = Remaining(room, GetStringDisplayWidth(text));
  if (alignment == TextAlignment::Center) {
    DrawTextAt(left + spare / 2, row, CutToWidth(text, room), attribute);
  } else {
    DrawTextAt(alignment == TextAlignment::Right ? left + spare : left, row, text, attribute);
  }
}

void DrawWrappedText(const TextRect& area, StringView text, TextAttribute attribute) {
  const std::vector<String> lines = WrapText(text, area.width);
  for (size_t i = 0; i < std::min(lines.size(), area.height); ++i) {
    DrawTextAt(area.column, area.row + i, lines[i], attribute);
  }
}

void FillScreenArea(const TextRect& area, TextAttribute attribute) {
  const size_t width = std::min(area.width, Remaining(ScreenColumns() - 1, area.column));
  const size_t height = std::min(area.height, Remaining(ScreenRows() - 1, area.row));
  if (width == 0) return;
  for (size_t row = area.row; row < area.row + height; ++row) {
    const auto cells = ActiveTextScreen().Row(row);
    // A wide glyph just left of the area would lose its right half.
    if (area.column > 0 && IsWideGlyph(cells[area.column - 1].character)) cells[area.column - 1].character = u' ';
    std::fill_n(cells.begin() + area.column, width, TextCell{u' ', attribute});
  }
}

void DrawRule(size_t column, size_t row, size_t width, char16_t leftEnd, char16_t rightEnd) {
  DrawTextAt(column, row, leftEnd + String(Remaining(width, 2), glyph::kHorizontal) + rightEnd);
}

void DrawBoxFrame(const TextRect& box) {
  if (box.width == 0 || box.height == 0) return;
  DrawRule(box.column, box.row, box.width, glyph::kTopLeft, glyph::kTopRight);
  for (size_t row = box.row + 1; row + 1 < box.Bottom() && row < ScreenRows(); ++row) {
    DrawGlyphAt(box.column, row, glyph::kVertical);
    DrawGlyphAt(box.Right() - 1, row, glyph::kVertical);
  }
  DrawRule(box.column, box.Bottom() - 1, box.width, glyph::kBottomLeft, glyph::kBottomRight);
}

void DrawShadowedBox(const TextRect& box, TextAttribute attribute, bool framed, bool shadowed) {
  constexpr TextAttribute kBlackOnBlack = 0;
  if (shadowed) FillScreenArea({box.column + 2, box.row + 1, box.width, box.height}, kBlackOnBlack);
  FillScreenArea(box, attribute);
  if (framed) DrawBoxFrame(box);
}

void DrawScrollBar(const TextRect& bar, size_t first, size_t visible, size_t total, TextAttribute attribute) {
  const size_t track = Remaining(bar.height, 2);
  if (track == 0 || visible == 0 || total <= visible) return;
  const size_t thumbFirst = std::min(bar.height * first / total, track - 1);
  const size_t thumbLast = bar.height * (first + visible - 1) / total;

  DrawGlyphAt(bar.column, bar.row, glyph::kUp, attribute);
  for (size_t i = 0; i < track; ++i) {
    const bool inThumb = i >= thumbFirst && i <= thumbLast;
    DrawGlyphAt(bar.column, bar.row + 1 + i, inThumb ? glyph::kFullBlock : glyph::kLightShade, attribute);
  }
  DrawGlyphAt(bar.column, bar.Bottom() - 1, glyph::kDown, attribute);
}

}  // namespace orvo
