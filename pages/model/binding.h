// Makes the widgets of a layout tree, and keeps them in step with their items.
#pragma once

#include "pages/model/layout_tree.h"

namespace orvo {

// Makes the widgets that the subtree still lacks, and gives each its item, properties and callback. Options, value and
// state follow with the next RefreshLayoutTree, which ShowPage runs. Nothing is made below a node without a widget.
void CreateLayoutWidgets(LayoutNode& node);

// Applies and clears the dirty levels of the subtree. A node that was added since gets its widget.
void RefreshLayoutTree(LayoutNode& node);

// Marks the subtree so that the next refresh reads every value again.
void RefreshLayoutValues(LayoutNode& node);

// Both, for a subtree whose data has changed.
void RefreshNow(LayoutNode& node);

// These change a graphical item and its widget at once.
void SetItemText(LayoutNode& node, String text);
void SetItemState(LayoutNode& node, ControlState state);

// RefreshLayoutTree for a page that has just come to the front: its clean controls join the focus list too.
void RefreshShownPage(LayoutNode& root);

}  // namespace orvo
