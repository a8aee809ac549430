// The base of the layouts whose children the user rearranges by dragging. The dragged child follows the pointer, and
// trades its slot with each neighbour that it covers by half.
#pragma once

#include "gui/containers/focus_search.h"
#include "gui/containers/ordered_layout.h"

namespace orvo {

class CReorderableLayout : public COrderedLayout {
 public:
  // Drops the dragged child into its slot. Returns the children in the order that they had before the drag.
  std::vector<CViewNode*> EndDrag(CViewNode* node);

  void OnChildAdded(CViewNode* node, CViewNode* child) override;
  void OnChildRemoved(CViewNode* node, CViewNode* child) override;

 protected:
  // For Arrange: the dragged child only learns where its slot is.
  void Place(CViewNode* child, Point slot);
  // Where a child is or, while it is dragged, belongs.
  Point SlotOf(const CViewNode* child) const { return child == dragged_ ? home_ : PositionOf(child); }
  // Keeps a child `margin` inside the node; one that does not fit stays at the start.
  static int ClampInside(const CViewNode* node, const CViewNode* child, Axis axis, int margin);

  virtual Axis SwapAxis() const = 0;
  // The allowed position that is nearest to where the pointer has put the child.
  virtual Point Confine(const CViewNode* node, const CViewNode* child) const = 0;

 private:
  void Follow(CViewNode* node, CViewNode* child);
  CViewNode* FindCoveredNeighbour(Direction direction) const;

  CViewNode* dragged_ = nullptr;
  Point home_;
  std::vector<CViewNode*> orderBeforeDrag_;
};

}  // namespace orvo
