// The character screen. Everything is drawn into the active buffer; a caller then marks the rows that it changed and
// flushes, which sends the console what differs from the shadow, the buffer that holds what the console shows.
#pragma once

#include <array>
#include <memory>
#include <span>

#include "text/screen/colors.h"

namespace orvo {

struct TextCell {
  char16_t character = u' ';  // A wide glyph stands in the first of its two cells; the second one is not looked at.
  TextAttribute attribute = attribute::kCleared;

  bool operator==(const TextCell&) const = default;
};

// The cells row by row, with the current number of columns as the stride.
struct TextScreenBuffer {
  static constexpr size_t kMostColumns = 100;
  static constexpr size_t kMostRows = 31;
  static constexpr size_t kCapacity = kMostColumns * kMostRows;

  std::array<TextCell, kCapacity> cells;

  std::span<TextCell> Row(size_t row);
  bool operator==(const TextScreenBuffer&) const = default;
};

TextScreenBuffer& ActiveTextScreen();
TextScreenBuffer& ShadowTextScreen();

// The geometry in the engine protocol, limited to what the buffers can hold.
size_t ScreenColumns();
size_t ScreenRows();
void SetScreenGeometry(size_t columns, size_t rows);

// Blanks the active buffer and forgets what the console shows.
void AllocateTextScreenBuffers();
void InitActiveTextScreen();
// Makes the next flush write every dirty row in full.
void InvalidateShadowScreen();
// To be called whenever the screen was wiped other than by a flush.
void BlankShadowScreen();

// Clears the console and hides its cursor; ClearTextScreen also blanks the active buffer.
void ClearConsole();
void ClearTextScreen();

void MarkRowsDirty(size_t first, size_t last);
void MarkAllRowsDirty();
// Without a console the rows stay dirty.
void FlushTextScreen();

using SavedTextScreen = std::unique_ptr<TextScreenBuffer>;
SavedTextScreen SaveTextScreen();
// Puts a saved screen back and rewrites every row of the console.
void RestoreTextScreen(SavedTextScreen saved);

// Forgets the screen buffers, as at power-on.
void ResetScreenBufferState();

}  // namespace orvo
