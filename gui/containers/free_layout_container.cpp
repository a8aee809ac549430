// A row keeps its own size and its content's in step, passes focus moves on, and lights up while a child has the focus
// or the pointer.
#include "gui/containers/free_layout_container.h"

namespace orvo {
namespace {

constexpr int kBarInset = 3;
constexpr uint32_t kFocusLeftRow = 3;

}  // namespace

CFreeLayoutContainer::CFreeLayoutContainer(CViewNode* parent)
    : CControl(parent),
      bar_(GetContentNode()->AddNode()),
      host_(GetContentNode()->AddNode()),
      layout_(host_->SetLayout<CFreePlacementLayout>()) {
  GetContentNode()->SetClip(false);
  bar_->SetY(kBarInset);
  host_->AddListener(NodeChange::Relaid, [this] { OnHeightChanged(); });
}

void CFreeLayoutContainer::ApplyProperties(const PropertyList& properties) {
  CControl::ApplyProperties(properties);
  if (const auto* mode = FindProperty(properties, PropertyId::PlacementMode)) layout_->mode = mode->As<PlacementMode>();
  layout_->gaps = LayoutGaps::Scaled(GetStyle().layout);
  followsExtent_ = GetNode()->GetAutoHeight();
  host_->Arrange();
  OnHeightChanged();
}

void CFreeLayoutContainer::OnWidthChanged() {
  CControl::OnWidthChanged();
  for (CViewNode* node : {bar_, host_}) ResizeAlong(node, Axis::X, GetContentNode()->GetWidth());
}

// With AutoHeight the own node follows the content node, else the other way round.
void CFreeLayoutContainer::OnHeightChanged() {
  const int height = followsExtent_ ? layout_->Extent() : GetNode()->GetHeight() - 2 * Box().paddingY;
  ResizeAlong(host_, Axis::Y, height);
  ResizeAlong(bar_, Axis::Y, std::max(height - 2 * kBarInset, 0));
  ResizeAlong(GetContentNode(), Axis::Y, height);
}

void CFreeLayoutContainer::OnNotify(Notice notice) {
  switch (notice) {
    case Notice::Relink: return RelinkSiblings(GetNode());
    case Notice::MoveLeft:
    case Notice::MoveRight:
    case Notice::NextField: return MoveFocus(notice);
    case Notice::FocusEntered: return OnFocusEntered();
    case Notice::FocusLeft: return OnFocusLeft();
    case Notice::PointerEntered: childHovered_ = true; return ShowHighlight();
    case Notice::PointerLeft:
      childHovered_ = false;
      if (!childFocused_) HideHighlight();
      return;
    default: return GetNode()->NotifyOwnerAncestor(notice);
  }
}

void CFreeLayoutContainer::MoveFocus(Notice notice) {
  const PlacementMode mode = layout_->mode;
  const bool kept = notice == Notice::NextField ? mode == PlacementMode::KeepsTab : mode != PlacementMode::Plain;
  if (!kept) return GetNode()->NotifyOwnerAncestor(notice);
  const Direction direction = notice == Notice::MoveLeft ? Direction::Backward : Direction::Forward;
  GiveFocus(FindFocusableAround(host_, GetNode()->GetCurrentChild(), direction));
}

void CFreeLayoutContainer::OnFocusEntered() {
  RecordFocusPath();
  childFocused_ = true;
  ShowHighlight();
  Report(WidgetAction::Focus);
}

void CFreeLayoutContainer::OnFocusLeft() {
  GetNode()->NotifyOwnerAncestor(Notice::FocusLeft);
  childFocused_ = false;
  HideHighlight();
  Report(WidgetAction::Focus, kFocusLeftRow);
}

void CFreeLayoutContainer::ShowHighlight() {
  const ControlStyle& style = GetStyle();
  if (style.image.focused.IsSet()) return GetNode()->ShowImage(style.image.focused);
  const bool onlyHovered = childHovered_ && !childFocused_ && style.background.hovered != 0;
  bar_->SetBackgroundColor(onlyHovered ? style.background.hovered : style.background.focused);
}

void CFreeLayoutContainer::HideHighlight() {
  GetNode()->SetShowImage(false);
  bar_->SetBackgroundColor(0);
}

}  // namespace orvo
