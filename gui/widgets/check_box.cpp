// Picks the check box's picture from whether it is checked and from its look; a focus ring goes over a checked box.
#include "gui/widgets/check_box.h"

namespace orvo {

void CCheckBox::SetChecked(bool checked) {
  checked_ = checked;
  RefreshLook();
}

void CCheckBox::Activate() {
  if (CanReport()) Report(WidgetAction::Activate);
  RefreshLook();
}

void CCheckBox::RefreshLook() {
  const PerLook<ImageRef>& images = GetStyle().image;
  const ImageRef& empty = images.normal;
  const ImageRef& ring = images.focused;
  const ImageRef& checked = images.hovered;
  const ImageRef& checkedUnderPointer = images.hoveredFocused;

  const Look look = ShownLook();
  GetBaseNode()->SetAlpha(look == Look::Disabled ? kDisabledPictureAlpha : kOpaqueAlpha);
  const bool hovered = look == Look::Hovered || look == Look::HoveredFocused;
  if (hovered && !checked.IsSet()) return;

  const ImageRef& box =
      checked_ ? (hovered ? checkedUnderPointer : checked) : (hovered || look == Look::Focused ? ring : empty);
  if (box.IsSet()) GetBaseNode()->ShowImage(box);
  if (checked_ && look == Look::Focused) return GetOverlayNode()->ShowImage(ring);
  GetOverlayNode()->SetShowImage(false);
}

void CCheckBox::OnClick(const PointerEvent&) {
  if (IsEnabled()) Activate();
}

}  // namespace orvo
