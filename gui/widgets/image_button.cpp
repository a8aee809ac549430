// The image button. The base node shows the current picture, the overlay the previous one during a transition.
#include "gui/widgets/image_button.h"

namespace orvo {
namespace {

// Swaps the picture at once and can then replay the change as an animation. SetImageId keeps the
// old picture in previous_, so it has to come before StartTransition, which puts that picture on
// the overlay for a slide.
constexpr uint32_t kTransitionMilliseconds = 400;

}  // namespace

CImageButton::CImageButton(CViewNode* parent) : CImageView(parent) {
  GetAnimator().SetDuration(kTransitionMilliseconds);
  GetAnimator().SetEasing(EaseLinear);
}

void CImageButton::ApplyProperties(const PropertyList& properties) {
  CControl::ApplyProperties(properties);
  previous_ = GetStyle().image.normal;
  RefreshLook();
}

void CImageButton::SetImageId(ImageId id) {
  ImageRef& image = GetStyle().image.normal;
  // Setting the same id again must not overwrite previous_ with the current picture.
  if (id == image.id) return;
  previous_ = image;
  image.id = id;
  RefreshLook();
}

void CImageButton::RefreshLook() {
  if (GetStyle().image.normal.IsSet()) GetBaseNode()->ShowImage(GetStyle().image.normal);
}

void CImageButton::OnClick(const PointerEvent&) {
  if (IsEnabled() && IsBound()) Report(WidgetAction::Activate);
}

void CImageButton::StartTransition() {
  // Ends a running transition first, so that the new one starts from nodes in their resting place.
  if (GetAnimator().IsRunning()) OnAnimationEnd();
  if (transition_ == Transition::Slide && previous_.IsSet()) GetOverlayNode()->ShowImage(previous_);
  // Sets the first frame before the animator runs, or the new picture could show in its final
  // place.
  OnAnimationStep(0);
  GetAnimator().Start();
}

void CImageButton::OnAnimationStep(double t) {
  const int width = GetContentNode()->GetWidth();
  if (transition_ == Transition::Grow) return GetBaseNode()->SetWidth(Interpolate(0, width, t));
  // At t = 0.25 and a width of 100, the new picture stands at 75.
  GetBaseNode()->SetX(Interpolate(width, 0, t));
  GetOverlayNode()->SetAlpha(static_cast<uint8_t>(kOpaqueAlpha - Interpolate(0, kOpaqueAlpha, t)));
}

void CImageButton::OnAnimationEnd() {
  GetOverlayNode()->SetShowImage(false);
  GetBaseNode()->SetX(0);
  GetBaseNode()->SetWidth(GetContentNode()->GetWidth());
}

}  // namespace orvo
