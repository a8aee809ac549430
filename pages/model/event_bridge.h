// The one callback of all bound widgets.
#pragma once

#include <cstdint>
#include <optional>

#include "gui/control/widget_event.h"

namespace orvo {

void OnWidgetEvent(BoundItem* bound, WidgetAction action, EventValue value);

// What the widgets ask of their pages (gui/control/widget_host.h).
void ShowRangeError(BoundItem* item);
void ShowTextTooShort(BoundItem* item, size_t minimum);
bool TakesPasswordText(BoundItem* item);
std::optional<uint16_t> TileOrderEntry(BoundItem* tile);

}  // namespace orvo
