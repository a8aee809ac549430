// The scrolling that all lists share.
#include "gui/containers/scrolling_container.h"

#include "gui/input/focus_manager.h"

namespace orvo {

// Puts a scroll view under the content node and moves its content along axis_ to keep children in
// sight. Both the view's fling and this control's animator can move the content, so a scroll from
// code first calls FinishScrolling to bring them to rest. Reveal picks the node and the edge, and
// ScrollTo works out the margin and starts the move. Size changes of the content node are handed
// to the view.
CScrollingContainer::CScrollingContainer(CViewNode* parent, Axis dragAxis)
    : CControl(parent), scrollView_(GetContentNode()->Add<CScrollView>(dragAxis)) {}

void CScrollingContainer::SetScrolling(Axis axis, int margin) {
  axis_ = axis;
  margin_ = margin;
}

void CScrollingContainer::ResetScroll() {
  // Must come first: a scroll still under way would move the content away from the start again.
  FinishScrolling();
  GetListContent()->Relayout();
  MoveTo(GetListContent(), {});
}

void CScrollingContainer::ScrollContentTo(Axis axis, int position) {
  FinishScrolling();
  MoveAlong(GetListContent(), axis, position);
}

void CScrollingContainer::FinishScrolling() {
  scrollView_->StopFling();
  if (!GetAnimator().IsRunning()) return;
  GetAnimator().Stop();
  OnAnimationStep(1);
}

void CScrollingContainer::ScrollTo(const CViewNode* child, ScrollEdge edge, Motion motion) {
  FinishScrolling();
  CViewNode* content = GetListContent();
  const CViewNode* viewport = scrollView_->GetNode();
  if (LengthOf(content, axis_) <= LengthOf(viewport, axis_)) return;

  // The margin gives way at the two ends of the content.
  const int room = edge == ScrollEdge::Start ? StartOf(child, axis_) - StartOf(content, axis_)
                                             : EndOf(content, axis_) - EndOf(child, axis_);
  // With margin_ 20, a child 5 from the start gets 5, so that the scroll ends at the content's
  // edge; one 200 away gets the full 20.
  const int margin = std::min(margin_, room);
  // Along X a request for AtOnce is animated as well.
  if (motion == Motion::AtOnce && axis_ == Axis::Y) return SnapIntoView(content, child, viewport, margin, edge);
  AnimateIntoView(content, child, viewport, margin, axis_, edge);
}

void CScrollingContainer::Reveal(CViewNode* node, Motion motion) {
  const CViewNode* viewport = scrollView_->GetNode();
  const CViewNode* child = ChildHolding(GetListContent(), node);
  if (!child) return;
  // A child longer than the view cannot be shown whole, so the node inside it becomes the target.
  if (LengthOf(child, axis_) > LengthOf(viewport, axis_)) child = node;

  // The edges compared below move with the content, so it must be at rest before they are read.
  FinishScrolling();
  // Tested first, so a node that sticks out at both ends is shown from its start.
  if (StartOf(child, axis_) < StartOf(viewport, axis_)) return ScrollTo(child, ScrollEdge::Start, motion);
  if (EndOf(child, axis_) > EndOf(viewport, axis_)) ScrollTo(child, ScrollEdge::End, motion);
}

bool CScrollingContainer::RevealAndFocus(CViewNode* node) {
  Reveal(node);
  return GiveFocus(node);
}

CViewNode* CScrollingContainer::FindNeighbour(Direction direction) const {
  return FindFocusableBeyond(GetListContent(), GetNode()->GetCurrentChild(), direction);
}

bool CScrollingContainer::FocusEndOfPage(SetupAction action) {
  if (action != SetupAction::Home && action != SetupAction::End) return false;
  const bool home = action == SetupAction::Home;
  // The target may lie outside this list. It still gets the focus, but Reveal then finds no child
  // that holds it and does not scroll.
  CViewNode* target = CFocusManager::Instance().Query(home ? FocusQuery::FirstActive : FocusQuery::LastActive);
  if (!GiveFocus(target)) return false;
  // Home reveals the first child even if it cannot take the focus, so that whatever stands before
  // the focused one comes into view.
  Reveal(home ? GetListContent()->GetFirstChild() : target);
  return true;
}

void CScrollingContainer::OnNotify(Notice notice) {
  if (notice == Notice::FocusLeft) return;
  if (notice != Notice::FocusEntered) return GetNode()->NotifyOwnerAncestor(notice);
  RecordFocusPath();
  GetNode()->UpdateHighlightPath();
}

void CScrollingContainer::OnWidthChanged() {
  CControl::OnWidthChanged();
  scrollView_->GetNode()->SetWidth(GetContentNode()->GetWidth());
}

void CScrollingContainer::OnHeightChanged() {
  CControl::OnHeightChanged();
  scrollView_->GetNode()->SetHeight(GetContentNode()->GetHeight());
}

}  // namespace orvo
