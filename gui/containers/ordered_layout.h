// The base of the layout managers. It remembers the children in the order in which they came and places them in that
// order, so that a child which is brought to the front keeps its place.
#pragma once

#include <vector>

#include "gui/containers/axis.h"
#include "gui/control/control.h"

namespace orvo {

class COrderedLayout : public CLayoutManager {
 public:
  const std::vector<CViewNode*>& Items() const { return items_; }

  void OnChildAdded(CViewNode* node, CViewNode* child) override;
  void OnChildRemoved(CViewNode* node, CViewNode* child) override;
  void Relink(CViewNode* node) override;

 protected:
  std::vector<CViewNode*> items_;
};

// For layouts in two dimensions, in pixels.
struct LayoutGaps {
  Point margin;
  Point spacing;

  static LayoutGaps Scaled(const LayoutParameters& parameters);
};

// For layouts along one axis, in pixels.
struct ListGaps {
  Axis axis = Axis::Y;
  int start = 0;
  int spacing = 0;

  static ListGaps Scaled(const LayoutParameters& parameters, Axis axis);
};

// The axis that the Orientation property names: horizontal unless it is 0.
Axis OrientationOf(const LayoutParameters& parameters);

// From the highest top to the lowest bottom of the visible nodes, plus a margin at both ends; 0 when that is nothing.
int HeightOf(std::span<CViewNode* const> nodes, int margin);

// Answers the Relink notice: restores the order of the node and its siblings, and passes the notice on.
void RelinkSiblings(CViewNode* node);

}  // namespace orvo
