// The hardware monitor beside the forms of the advanced mode.
#pragma once

#include "pages/model/layout_tree.h"

namespace orvo {

// Adds the sections, with their first readings, to the panel's list.
void BuildHardwareMonitorPanel(LayoutNode& sections);

// The handler of the panel's timer.
void RefreshHardwareMonitorStep(ItemDescriptor& panel, const ItemEvent& event);

// Goes back to the first reading, as at power-on.
void ResetHardwareMonitorState();

}  // namespace orvo
