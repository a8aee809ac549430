// The order list of the layout managers, and their gaps.
#include "gui/containers/ordered_layout.h"

namespace orvo {

// Appends each added child to items_ and erases it on removal, so the list keeps the order of
// arrival whatever order the node's own children are in. Relink writes that list back into the
// node before arranging it, and RelinkSiblings has the parent's layout do so before the notice
// goes further up.
void COrderedLayout::OnChildAdded(CViewNode*, CViewNode* child) { items_.push_back(child); }

void COrderedLayout::OnChildRemoved(CViewNode*, CViewNode* child) { std::erase(items_, child); }

void COrderedLayout::Relink(CViewNode* node) {
  node->ReorderChildren(items_);
  node->Arrange();
}

LayoutGaps LayoutGaps::Scaled(const LayoutParameters& parameters) {
  return {{ScaleX(parameters.marginX), ScaleY(parameters.marginY)},
          {ScaleX(parameters.spacingX), ScaleY(parameters.spacingY)}};
}

ListGaps ListGaps::Scaled(const LayoutParameters& parameters, Axis axis) {
  return {axis, ScaleAlong(parameters.listStart, axis), ScaleAlong(parameters.listSpacing, axis)};
}

Axis OrientationOf(const LayoutParameters& parameters) { return parameters.orientation == 0 ? Axis::Y : Axis::X; }

int HeightOf(std::span<CViewNode* const> nodes, int margin) {
  int top = INT32_MAX;
  int bottom = INT32_MIN;
  for (const CViewNode* node : nodes) {
    if (!node->IsVisible()) continue;
    top = std::min(top, node->GetY());
    bottom = std::max(bottom, node->GetY() + node->GetHeight());
  }
  // Without a visible node the limits stay crossed, INT32_MIN against INT32_MAX, and not even the
  // margin is counted. Tops 10 and 40, heights 20 and margin 5 give 60 - 10 + 10 = 60.
  return bottom > top ? bottom - top + 2 * margin : 0;
}

void RelinkSiblings(CViewNode* node) {
  CViewNode* parent = node->GetParent();
  if (parent && parent->GetLayout()) parent->GetLayout()->Relink(parent);
  node->NotifyOwnerAncestor(Notice::Relink);
}

}  // namespace orvo
