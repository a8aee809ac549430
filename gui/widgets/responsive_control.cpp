// The pointer, focus and state handling that most controls share.
#include "gui/widgets/responsive_control.h"

namespace orvo {

void CResponsiveControl::SetState(ControlState state) {
  CControl::SetState(state);
  if (state != ControlState::Hidden) RefreshLook();
}

void CResponsiveControl::OnPointerEnter(const PointerEvent& event) {
  if (!IsEnabled() || IsHovered()) return;
  CControl::OnPointerEnter(event);
  RefreshLook();
  OnHoverChanged(event);
}

void CResponsiveControl::OnPointerLeave(const PointerEvent& event) {
  if (!IsEnabled() && !IsHovered()) return;
  CControl::OnPointerLeave(event);
  RefreshLook();
  OnHoverChanged(event);
}

void CResponsiveControl::OnFocusIn() {
  CControl::OnFocusIn();
  RefreshLook();
}

void CResponsiveControl::OnFocusOut() {
  CControl::OnFocusOut();
  RefreshLook();
}

void CResponsiveControl::WearColors(Look look, CViewNode* text) {
  Recolor(text, GetStyle().text[look]);
  const Color background = GetStyle().background[look];
  if (background != 0 || look == Look::Normal) GetNode()->SetBackgroundColor(background);
}

bool CResponsiveControl::ActivateOnEnter(SetupAction action) {
  if (action != SetupAction::Enter) return CControl::OnKey(action);
  Activate();
  return true;
}

void CResponsiveControl::PassHoverToParent(const PointerEvent& event) {
  IsHovered() ? CElement::OnPointerEnter(event) : CElement::OnPointerLeave(event);
}

void Recolor(CViewNode* text, Color color) {
  if (color != 0) text->SetTextColor(color);
}

}  // namespace orvo
