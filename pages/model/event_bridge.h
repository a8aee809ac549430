// The one callback of all bound widgets.
#pragma once

#include "gui/control/widget_event.h"

namespace orvo {

void OnWidgetEvent(ItemDescriptor* item, WidgetAction action, EventValue value);

// Answers the questions that the widgets have for their pages.
void HostWidgets();

}  // namespace orvo
