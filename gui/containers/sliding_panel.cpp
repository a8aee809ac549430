// Opens and closes the panel by the pointer's place on the screen, animating its slide.
#include "gui/containers/sliding_panel.h"

#include "gui/containers/focus_search.h"
#include "gui/input/input_manager.h"

namespace orvo {
namespace {

// Slides the panel in from the right when the pointer enters at its top right corner, and out when
// it leaves to the left. Slide sets open_ and starts the animator; the steps read their direction
// from open_, and OnAnimationEnd settles the position and hides a closed panel. While it is open,
// Up and Down move the focus among its children.
constexpr uint32_t kSlideMilliseconds = 700;
constexpr int kCornerSize = 20;

}  // namespace

CSlidingPanel::CSlidingPanel(CViewNode* parent)
    : CHostingContainer(parent), layout_(GetChildHost()->SetLayout<VerticalListLayout>()) {
  GetChildHost()->SetVisible(false);
  GetAnimator().SetDuration(kSlideMilliseconds);
}

void CSlidingPanel::ApplyProperties(const PropertyList& properties) {
  CControl::ApplyProperties(properties);
  const ControlStyle& style = GetStyle();
  layout_->gaps = ListGaps::Scaled(style.layout, OrientationOf(style.layout));
  if (style.image.normal.IsSet()) GetChildHost()->ShowImage(style.image.normal);
  GetChildHost()->Arrange();
}

// Both go by the pointer's place on the screen, since an event's own position may be relative to a child.
void CSlidingPanel::OnPointerEnter(const PointerEvent&) {
  const Point pointer = CInputManager::Instance().PointerPosition();
  const Rect panel = GetNode()->GetBounds();
  // For a panel with its right edge at 800 and its top at 0, this takes x from 780 and y up to 20.
  if (!open_ && pointer.x >= panel.right - kCornerSize && pointer.y <= panel.top + kCornerSize) Slide(true);
}

void CSlidingPanel::OnPointerLeave(const PointerEvent&) {
  if (open_ && CInputManager::Instance().PointerPosition().x < GetNode()->GetAbsoluteX()) Slide(false);
}

void CSlidingPanel::Slide(bool open) {
  // A request during a slide is dropped before open_ changes, since the running steps would
  // otherwise jump to the other direction.
  if (GetAnimator().IsRunning()) return;
  // Taken once, before any step has moved the node.
  if (!home_) home_ = PositionOf(GetNode());
  open_ = open;
  GetAnimator().Start();
  for (CViewNode* child : layout_->Items()) CInputManager::Instance().AddFocusable(child, open);
}

void CSlidingPanel::OnAnimationStep(double t) {
  const int outside = home_->x + GetNode()->GetWidth();
  // With home at 600 and a width of 200, opening runs from 800 to 600 and closing back to 800.
  GetNode()->SetX(open_ ? Interpolate(outside, home_->x, t) : Interpolate(home_->x, outside, t));
  for (CViewNode* node : {GetNode(), GetChildHost()}) {
    // Shown only after SetX, so that an opening panel does not flash up at its old place.
    if (!node->IsVisible()) node->SetVisible(true);
  }
}

void CSlidingPanel::OnAnimationEnd() {
  // A closed panel goes back as well, so its bounds again describe the open place that
  // OnPointerEnter tests.
  MoveTo(GetNode(), *home_);
  if (open_) return;
  GetNode()->SetVisible(false);
  GetChildHost()->SetVisible(false);
  // Comes after the hiding, because the focus may have been on one of the panel's children.
  CInputManager::Instance().EnsureFocus();
}

bool CSlidingPanel::OnKey(SetupAction action) {
  if (action != SetupAction::Up && action != SetupAction::Down) return false;
  return GiveFocus(FindFocusableBeyond(GetChildHost(), GetNode()->GetCurrentChild(), *DirectionOf(action)));
}

void CSlidingPanel::OnNotify(Notice notice) {
  if (notice == Notice::FocusEntered) return RecordFocusPath();
  if (notice != Notice::MoveUp && notice != Notice::MoveDown) return GetNode()->NotifyOwnerAncestor(notice);
  // The result is ignored: at the first or last child the arrow ends here and the focus stays in
  // the panel.
  OnKey(KeyOf(notice));
}

}  // namespace orvo
