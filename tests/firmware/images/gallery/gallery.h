// Every widget and container in every look, on four tabs. Each report is logged as "<name>: action <code> value <n>".
#pragma once

#include "gui/view/view_node.h"

namespace orvo {

void BuildGallery(CViewNode* top);

}  // namespace orvo
