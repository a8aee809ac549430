// Places each visible child after the one before, with the gaps of the list between them.
#include "gui/containers/vertical_list_layout.h"

namespace orvo {

void VerticalListLayout::Arrange(CViewNode*) {
  int position = gaps.start;
  for (CViewNode* child : items_) {
    if (!child->IsVisible() || child->GetNoParentRelayout()) continue;
    MoveAlong(child, gaps.axis, position);
    position += LengthOf(child, gaps.axis) + gaps.spacing;
  }
}

}  // namespace orvo
