// Makes the widget that a layout node names.
#pragma once

#include "pages/model/layout_tree.h"

namespace orvo {

// Sets the node's widget and view. An unknown type leaves both null.
void CreateWidget(LayoutNode& node, CViewNode& host);

}  // namespace orvo
