// The flow container and its layout.
#include "gui/containers/flow_container.h"

#include "gui/input/focus_manager.h"

namespace orvo {

void CWrapLayout::Arrange(CViewNode* node) {
  Point position = gaps.margin;
  int rowHeight = 0;
  for (CViewNode* child : items_) {
    if (!child->IsVisible()) continue;
    if (node->GetWidth() < position.x + child->GetWidth() + gaps.spacing.x) {
      position = {gaps.margin.x, position.y + rowHeight + gaps.spacing.y};
      rowHeight = 0;
    }
    Place(child, position);
    rowHeight = std::max(rowHeight, child->GetHeight());
    position.x += child->GetWidth() + gaps.spacing.x;
  }
}

Point CWrapLayout::Confine(const CViewNode* node, const CViewNode* child) const {
  return {ClampInside(node, child, Axis::X, gaps.margin.x), ClampInside(node, child, Axis::Y, gaps.margin.y)};
}

CFlowContainer::CFlowContainer(CViewNode* parent)
    : CHostingContainer(parent), layout_(GetChildHost()->SetLayout<CWrapLayout>()) {}

void CFlowContainer::ApplyProperties(const PropertyList& properties) {
  CControl::ApplyProperties(properties);
  layout_->gaps = LayoutGaps::Scaled(GetStyle().layout);
  GetChildHost()->Arrange();
}

bool CFlowContainer::OnKey(SetupAction action) {
  const CFocusManager& focus = CFocusManager::Instance();
  if (action == SetupAction::Home || action == SetupAction::End) return GiveFocus(focus.Query(FocusQuery::LastActive));
  const std::optional<Direction> direction = DirectionOf(action);
  return direction && GiveFocus(focus.Query(direction == Direction::Forward ? FocusQuery::Next : FocusQuery::Previous));
}

// The children turn the navigation keys into notices.
void CFlowContainer::OnNotify(Notice notice) {
  if (notice == Notice::FocusEntered) return RecordFocusPath();
  if (!OnKey(KeyOf(notice))) GetNode()->NotifyOwnerAncestor(notice);
}

void CFlowContainer::OnPointerUp(const PointerEvent&) {
  layout_->EndDrag(GetChildHost());
  std::vector<CViewNode*> leftToRight;
  for (CViewNode* child : layout_->Items()) {
    const auto isFurtherRight = [child](const CViewNode* other) { return other->GetX() > child->GetX(); };
    if (child->IsVisible())
      leftToRight.insert(std::find_if(leftToRight.begin(), leftToRight.end(), isFurtherRight), child);
  }
  CFocusManager::Instance().MoveEntries(leftToRight);
}

}  // namespace orvo
