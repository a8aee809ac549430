// Writes, scrolls and places the POST messages.
#include "text/post/message_area.h"

#include <algorithm>

#include "text/screen/drawing.h"
#include "text/screen/metrics.h"
#include "text/screen/screen_buffer.h"

namespace orvo {
namespace {

PostMessageArea& area = gPostMessages;

size_t BottomLimit() { return std::min(area.bottomLimit, ScreenRows()); }
size_t RightLimit() { return std::min(area.rightLimit, ScreenColumns()); }

void ScrollToLastRow() {
  ScrollPostMessageArea();
  area.row = BottomLimit() - 1;
}

// Draws what fits of one line at the cursor and returns how many characters that was.
size_t WriteAtCursor(StringView line, PostMessageLayout layout) {
  const bool lineMode = layout == PostMessageLayout::Line;
  // Appended text may have been sent to the rows further down on purpose.
  if (lineMode ? area.row >= BottomLimit() : area.row == BottomLimit()) ScrollToLastRow();

  size_t count = FitStringToWidth(line, Remaining(lineMode ? RightLimit() : ScreenColumns(), area.column));
  if (count == 0 && area.column == 0) count = std::min<size_t>(line.size(), 1);
  DrawTextAt(area.column, area.row, line.substr(0, count), area.attribute);
  area.column += GetStringDisplayWidth(line.substr(0, count));
  return count;
}

void ShowRowsThrough(size_t lastRow) {
  MarkRowsDirty(area.top, lastRow);
  FlushTextScreen();
}

void MoveMessagesBelow(size_t firstFreeRow) {
  const size_t written = std::min(area.row + (area.column != 0 ? 1 : 0), ScreenRows());
  const size_t kept = std::min(written, BottomLimit() - firstFreeRow);

  const SavedTextScreen before = SaveTextScreen();
  InitActiveTextScreen();
  for (size_t i = 0; i < kept; ++i) {
    const auto cells = before->Row(written - kept + i);
    std::copy(cells.begin(), cells.end(), ActiveTextScreen().Row(firstFreeRow + i).begin());
  }
  area.top = firstFreeRow;
  area.row = firstFreeRow + kept - (area.column != 0 ? 1 : 0);
}

}  // namespace

void WritePostMessage(StringView text, PostMessageLayout layout) {
  if (layout == PostMessageLayout::Line && area.row >= BottomLimit()) area.column = 0;
  while (true) {
    text.remove_prefix(WriteAtCursor(text.substr(0, text.find_first_of(u"\r\n")), layout));
    if (text.empty()) break;
    area.column = 0;
    if (text.starts_with(u"\r\n")) text.remove_prefix(1);
    if (text.front() != u'\r') ++area.row;
    if (text.front() == u'\r' || text.front() == u'\n') text.remove_prefix(1);
  }

  const size_t lastRow = area.row;
  if (layout == PostMessageLayout::Line) {
    area.column = 0;
    ++area.row;
  } else if (area.row > BottomLimit()) {
    ScrollToLastRow();
  }
  if (area.placed) ShowRowsThrough(lastRow);
}

void ScrollPostMessageArea() {
  TextScreenBuffer& screen = ActiveTextScreen();
  for (size_t row = area.top; row + 1 < BottomLimit(); ++row) {
    std::copy_n(screen.Row(row + 1).begin(), RightLimit(), screen.Row(row).begin());
  }
  std::fill_n(screen.Row(BottomLimit() - 1).begin(), RightLimit(), TextCell{});
}

void NarrowPostScreen(size_t oldColumns) {
  if (ScreenColumns() >= oldColumns) return;
  const SavedTextScreen before = SaveTextScreen();
  InitActiveTextScreen();
  for (size_t row = 0; row <= area.row && row < ScreenRows() && (row + 1) * oldColumns <= before->cells.size(); ++row) {
    std::copy_n(before->cells.begin() + row * oldColumns, ScreenColumns(), ActiveTextScreen().Row(row).begin());
  }
}

void PlacePostMessageArea(size_t firstFreeRow) {
  if (!area.placed) MoveMessagesBelow(std::min(firstFreeRow, BottomLimit() - 1));
  area.placed = true;
  ShowRowsThrough(area.row);
}

}  // namespace orvo
