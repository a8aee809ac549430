// Steps the focus along the strip, wrapping round or handing the key back to the container around it.
#include "gui/containers/horizontal_list_container.h"

namespace orvo {

CHorizontalListContainer::CHorizontalListContainer(CViewNode* parent)
    : CScrollingContainer(parent, Axis::X), layout_(GetListContent()->SetLayout<VerticalListLayout>()) {
  SetClassInfo(kClassInfo);
  SetScrolling(Axis::X, 0);
  layout_->gaps.axis = Axis::X;
  GetListContent()->SetAutoWidth(true);
}

void CHorizontalListContainer::ApplyProperties(const PropertyList& properties) {
  CControl::ApplyProperties(properties);
  for (const PropertyRecord& record : properties) {
    if (record.id == PropertyId::ActivateOnMove) activateOnMove_ = record.Flag();
    if (record.id == PropertyId::NoWrap) noWrap_ = record.Flag();
  }
  layout_->gaps = ListGaps::Scaled(GetStyle().layout, Axis::X);
  SetScrolling(Axis::X, layout_->gaps.spacing);
  GetListContent()->Arrange();
}

void CHorizontalListContainer::OnHeightChanged() {
  CScrollingContainer::OnHeightChanged();
  GetListContent()->SetHeight(GetContentNode()->GetHeight());
}

bool CHorizontalListContainer::OnKey(SetupAction action) {
  const std::optional<Direction> direction = DirectionOf(action);
  return direction ? Step(*direction) : FocusEndOfPage(action);
}

void CHorizontalListContainer::OnNotify(Notice notice) {
  if (IsHorizontalMove(notice)) {
    OnKey(KeyOf(notice));
  } else if (notice == Notice::FocusLeft) {
    GetNode()->NotifyOwnerAncestor(notice);
  } else {
    CScrollingContainer::OnNotify(notice);
  }
}

bool CHorizontalListContainer::Step(Direction direction) {
  CViewNode* target = FindNeighbour(direction);
  if (!target && !noWrap_) target = FindFocusableFromEnd(GetListContent(), direction);
  if (RevealAndFocus(target)) {
    if (activateOnMove_) target->DispatchKey(SetupAction::Enter);
    return true;
  }
  // The container around the tab strip sends its keys back here.
  if (noWrap_ && direction == Direction::Backward && !passingOn_) {
    passingOn_ = true;
    GetNode()->NotifyOwnerAncestor(Notice::MoveLeft);
    passingOn_ = false;
  }
  return false;
}

}  // namespace orvo
