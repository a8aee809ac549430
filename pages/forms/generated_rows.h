// The rows that a template control stands for: one for each boot option, drive, formset and so on.
#pragma once

#include "pages/model/layout_tree.h"

namespace orvo {

bool IsTemplate(const SetupControl& control);

// Appends a row with a copy of the template for each entry of its list.
void ExpandSpecialControl(LayoutNode& body, const SetupControl& control);

}  // namespace orvo
