// The fan tuning page: for each fan a choice of profiles, and a curve whose points can be dragged.
#pragma once

#include "gui/control/widget_event.h"

namespace orvo {

struct LayoutNode;

// The handler of the buttons that lead to the page. Without a value it builds and shows the page; with 0 (the pointer
// entered the button) it shows a tooltip, and with 1 hides it.
void OpenFanTuningPage(ItemDescriptor* item = nullptr, EventValue value = {});

// F6, which works on the advanced and the easy-mode page only.
void OnFanPageHotKey();

// Null until the page is first opened in a visit.
LayoutNode* FanPageRoot();

}  // namespace orvo
