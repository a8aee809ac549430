// The one callback of all bound widgets.
#pragma once

#include <cstdint>
#include <optional>

#include "gui/control/widget_event.h"

namespace orvo {

void OnWidgetEvent(ItemDescriptor* item, WidgetAction action, EventValue value);

// What the widgets ask of their pages (gui/control/widget_host.h).
void ShowRangeError(ItemDescriptor* item);
bool TakesPasswordText(ItemDescriptor* item);
std::optional<uint16_t> TileOrderEntry(ItemDescriptor* tile);

}  // namespace orvo
