// Drag and swap. A swap changes the order list; arranging then moves the neighbour and finds the new home slot.
#include "gui/containers/reorderable_layout.h"

#include <cstdlib>
#include <utility>

namespace orvo {
namespace {

// Follows the children's moves while one of them is dragged. The first move saves the order and
// makes the child dragged_; each move is then confined and may swap entries of items_. Arranging
// after a swap goes through Place, which moves the neighbours but only records home_ for the
// dragged child. EndDrag puts the child there and hands back the saved order for comparison with
// the new one.
CWidget* WidgetOf(const CViewNode* node) { return node->GetOwner() ? node->GetOwner()->AsWidget() : nullptr; }

void MakeDraggable(CViewNode* child, bool draggable) {
  child->SetAcceptsPointer(draggable);
  child->SetNoParentRelayout(draggable);
  if (CWidget* widget = WidgetOf(child)) widget->EnabledGestures().drag = draggable;
}

}  // namespace

void CReorderableLayout::OnChildAdded(CViewNode* node, CViewNode* child) {
  COrderedLayout::OnChildAdded(node, child);
  MakeDraggable(child, true);
  for (const NodeChange change : {NodeChange::BroughtToFront, NodeChange::Y}) {
    child->AddListener(change, [this, node, child] { Follow(node, child); });
  }
}

void CReorderableLayout::OnChildRemoved(CViewNode* node, CViewNode* child) {
  COrderedLayout::OnChildRemoved(node, child);
  MakeDraggable(child, false);
  // A child that goes away during a drag must leave the saved order too, or EndDrag would return a
  // pointer to it.
  std::erase(orderBeforeDrag_, child);
  if (dragged_ == child) dragged_ = nullptr;
}

void CReorderableLayout::Place(CViewNode* child, Point slot) {
  if (child == dragged_) {
    home_ = slot;
  } else {
    MoveTo(child, slot);
  }
}

int CReorderableLayout::ClampInside(const CViewNode* node, const CViewNode* child, Axis axis, int margin) {
  const int last = LengthOf(node, axis) - margin - LengthOf(child, axis);
  // The margin is applied last and wins: a node of 100, a child of 95 and a margin of 10 give -5
  // for `last`, and the child stays at 10.
  return std::max(std::min(PositionOf(child, axis), last), margin);
}

void CReorderableLayout::Follow(CViewNode* node, CViewNode* child) {
  CWidget* widget = WidgetOf(child);
  // Moves that arranging makes arrive here as well, and only those of a child under an active drag
  // count.
  if (!widget || !widget->GetDragTracker().IsActive()) return;
  if (dragged_ != child) {
    // If another child takes over before EndDrag, the order from before the first drag is kept.
    if (!dragged_) orderBeforeDrag_ = items_;
    dragged_ = child;
    home_ = PositionOf(child);
    // The pointer may already have moved the child, so arranging with dragged_ set replaces home_
    // by its true slot.
    node->Arrange();
  }
  MoveTo(child, Confine(node, child));

  // One pointer report may pass several neighbours.
  const Axis axis = SwapAxis();
  const auto direction = PositionOf(child, axis) < Along(home_, axis) ? Direction::Backward : Direction::Forward;
  // Each swap gives home_ a new slot, from which the next search starts in the same direction. The
  // count bounds the loop should an arrangement fail to bring home_ nearer.
  for (size_t swaps = 0; swaps < items_.size(); ++swaps) {
    const CViewNode* neighbour = FindCoveredNeighbour(direction);
    if (!neighbour) return;
    std::iter_swap(std::find(items_.begin(), items_.end(), child), std::find(items_.begin(), items_.end(), neighbour));
    node->Arrange();
  }
}

// The nearest child on that side of the home slot whose middle the dragged one has reached.
CViewNode* CReorderableLayout::FindCoveredNeighbour(Direction direction) const {
  const Axis axis = SwapAxis();
  const int sign = direction == Direction::Forward ? 1 : -1;
  const int start = PositionOf(dragged_, axis);
  const int length = LengthOf(dragged_, axis);
  // With home at 100 and a length of 60, nothing happens until start reaches 130. The leading edge
  // is then 190, just the middle of an equal neighbour at 160.
  if (sign * (start - Along(home_, axis)) < length / 2) return nullptr;

  const int leadingEdge = direction == Direction::Forward ? start + length : start;
  CViewNode* nearest = nullptr;
  std::pair<int, int> nearestDistance;
  for (CViewNode* other : items_) {
    if (other == dragged_ || !other->IsVisible()) continue;
    const std::pair distance{sign * (PositionOf(other, axis) - Along(home_, axis)),
                             std::abs(PositionOf(other, Across(axis)) - Along(home_, Across(axis)))};
    const int middle = PositionOf(other, axis) + LengthOf(other, axis) / 2;
    if (distance.first <= 0 || sign * (leadingEdge - middle) < 0) continue;
    // Pairs compare by the distance along the axis first; the distance across it decides only
    // between equals.
    if (nearest && nearestDistance <= distance) continue;
    nearest = other;
    nearestDistance = distance;
  }
  return nearest;
}

std::vector<CViewNode*> CReorderableLayout::EndDrag(CViewNode* node) {
  // Cleared before Relink arranges, so that Place moves this child like the others again.
  CViewNode* dropped = std::exchange(dragged_, nullptr);
  if (dropped) MoveTo(dropped, home_);
  Relink(node);
  return dropped ? std::move(orderBeforeDrag_) : items_;
}

}  // namespace orvo
