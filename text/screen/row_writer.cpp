// Writes a row as runs of one attribute, leaving out long stretches that the console already shows.
#include "text/screen/row_writer.h"

#include <algorithm>
#include <utility>

#include "text/screen/metrics.h"

namespace orvo {
namespace {

// Up to this many unchanged cells are cheaper to write again than to jump over.
constexpr size_t kLongestRewrite = 10;

}  // namespace

void RowWriter::Update(size_t row, std::span<const TextCell> wanted, std::span<const TextCell> shown) {
  if (std::equal(wanted.begin(), wanted.end(), shown.begin())) return;
  row_ = row;
  wanted_ = wanted;
  shown_ = shown;
  cursorColumn_.reset();
  console_.EnableCursor(&console_, false);
  for (size_t column = 0; column < wanted.size();) column = UpdateRun(column);
}

size_t RowWriter::NextGlyph(size_t column) const {
  return std::min(column + (IsWideGlyph(wanted_[column].character) ? 2 : 1), wanted_.size());
}

// A cell also needs writing when it shows the right half of a wide glyph that is going away.
bool RowWriter::HasChanged(size_t column) const {
  if (wanted_[column] != shown_[column]) return true;
  return column > 0 && IsWideGlyph(shown_[column - 1].character);
}

// Returns the column at which the next run starts.
size_t RowWriter::UpdateRun(size_t start) {
  std::optional<size_t> firstChange;
  size_t changesEnd = start;
  size_t end = start;
  bool recolored = false;
  while (end < wanted_.size() && wanted_[end].attribute == wanted_[start].attribute) {
    const size_t column = std::exchange(end, NextGlyph(end));
    recolored |= wanted_[column].attribute != shown_[column].attribute;
    if (!HasChanged(column)) continue;
    if (!firstChange) firstChange = column;
    changesEnd = end;
  }

  if (end - start > kLongestRewrite && !recolored) {
    if (!firstChange) return end;
    if (*firstChange - start > kLongestRewrite) return *firstChange;
    if (end - changesEnd > kLongestRewrite) end = changesEnd;
  }
  Write(start, end);
  return end;
}

void RowWriter::Write(size_t start, size_t end) {
  String text;
  for (size_t column = start; column < end; column = NextGlyph(column)) {
    const char16_t character = wanted_[column].character;
    const bool cutInHalf = IsWideGlyph(character) && column + 1 == wanted_.size();
    text += cutInHalf || character < u' ' ? u' ' : character;
  }

  if (attribute_ != wanted_[start].attribute) {
    attribute_ = wanted_[start].attribute;
    console_.SetAttribute(&console_, *attribute_);
  }
  if (cursorColumn_ != start) console_.SetCursorPosition(&console_, start, row_);
  console_.OutputString(&console_, text.c_str());
  // Consoles disagree on how far a wide glyph moves the cursor.
  cursorColumn_ = text.size() == end - start ? std::optional(end) : std::nullopt;
}

}  // namespace orvo
