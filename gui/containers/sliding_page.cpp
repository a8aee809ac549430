// A dialog's root keeps the focus among its own children: Tab and the arrows go round them.
#include "gui/containers/sliding_page.h"

namespace orvo {

void CSlidingPage::OnNotify(Notice notice) {
  if (notice == Notice::FocusEntered) return RecordFocusAndHighlight();
  if (notice == Notice::NextField) return MoveFocusAround(Direction::Forward);
  if (const std::optional<Direction> direction = DirectionOf(KeyOf(notice))) MoveFocusAround(*direction);
}

}  // namespace orvo
