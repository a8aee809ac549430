// The two screen buffers and the range of rows that await a flush.
#include "text/screen/screen_buffer.h"

#include <algorithm>
#include <optional>

#include "base/firmware.h"
#include "base/state_reset.h"
#include "engine/engine.h"
#include "text/screen/row_writer.h"

namespace orvo {
namespace {

struct RowRange {
  size_t first;
  size_t last;
  bool operator==(const RowRange&) const = default;
};

struct TextScreen {
  TextScreenBuffer active;
  TextScreenBuffer shadow;
  std::optional<RowRange> dirty;
  bool operator==(const TextScreen&) const = default;
};

TextScreen screen;

}  // namespace

std::span<TextCell> TextScreenBuffer::Row(size_t row) {
  return std::span(cells).subspan(row * ScreenColumns(), ScreenColumns());
}

TextScreenBuffer& ActiveTextScreen() { return screen.active; }
TextScreenBuffer& ShadowTextScreen() { return screen.shadow; }

size_t ScreenColumns() { return std::clamp<size_t>(gEngine.protocol.columns, 1, TextScreenBuffer::kCapacity); }
size_t ScreenRows() {
  return std::clamp<size_t>(gEngine.protocol.rows, 1, TextScreenBuffer::kCapacity / ScreenColumns());
}

void SetScreenGeometry(size_t columns, size_t rows) {
  gEngine.protocol.columns = columns;
  gEngine.protocol.rows = rows;
}

void AllocateTextScreenBuffers() {
  InitActiveTextScreen();
  InvalidateShadowScreen();
}

void InitActiveTextScreen() { screen.active.cells.fill({}); }
void InvalidateShadowScreen() { screen.shadow.cells.fill({.character = 0, .attribute = 0}); }
void BlankShadowScreen() { screen.shadow.cells.fill({}); }

void ClearConsole() {
  EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL* console = gST->ConOut;
  if (!console) return;
  console->EnableCursor(console, false);
  console->SetAttribute(console, attribute::kCleared);
  console->ClearScreen(console);
  BlankShadowScreen();
}

void ClearTextScreen() {
  InitActiveTextScreen();
  ClearConsole();
  MarkAllRowsDirty();
}

void MarkRowsDirty(size_t first, size_t last) {
  if (first > last) std::swap(first, last);
  const RowRange before = screen.dirty.value_or(RowRange{first, last});
  screen.dirty = {std::min(before.first, first), std::max(before.last, last)};
}

void MarkAllRowsDirty() { MarkRowsDirty(0, ScreenRows() - 1); }

void FlushTextScreen() {
  if (!screen.dirty || !gST->ConOut) return;
  const RowRange rows = *screen.dirty;
  screen.dirty.reset();

  RowWriter writer(*gST->ConOut);
  for (size_t row = rows.first; row <= rows.last && row < ScreenRows(); ++row) {
    const auto wanted = screen.active.Row(row);
    const auto shown = screen.shadow.Row(row);
    // Writing the bottom-right cell would scroll the console.
    const size_t count = wanted.size() - (row == ScreenRows() - 1 ? 1 : 0);
    writer.Update(row, wanted.first(count), shown.first(count));
    std::copy(wanted.begin(), wanted.end(), shown.begin());
  }
}

SavedTextScreen SaveTextScreen() { return std::make_unique<TextScreenBuffer>(screen.active); }

void RestoreTextScreen(SavedTextScreen saved) {
  if (!saved) return;
  screen.active = *saved;
  InvalidateShadowScreen();
  MarkAllRowsDirty();
  FlushTextScreen();
}

void ResetScreenBufferState() { screen = {}; }

const StateReset kStateReset{StateLayer::Text, StateLife::Boot, ResetScreenBufferState,
                             [] { return AreDefault(screen); }};

}  // namespace orvo
