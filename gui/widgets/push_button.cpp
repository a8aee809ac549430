// Reports a click, Enter, the focus or the pointer's coming and going, and shows the picture of the look.
#include "gui/widgets/push_button.h"

namespace orvo {

void CPushButton::ApplyProperties(const PropertyList& properties) {
  CCaptionedControl::ApplyProperties(properties);
  for (const PropertyRecord& record : properties) {
    if (record.id == PropertyId::ActivateOnFocus) activateOnFocus_ = record.Flag();
    if (record.id == PropertyId::ActWhenNotInteractive) actWhenNotInteractive_ = record.Flag();
    if (record.id == PropertyId::ReportHover) reportHover_ = record.Flag();
  }
}

void CPushButton::Activate() {
  ReportHover(false);
  if (CanReport() || (IsBound() && actWhenNotInteractive_)) Report(WidgetAction::Activate);
  RefreshLook();
}

void CPushButton::RefreshLook() {
  CControl::RefreshLook();
  WearLook(GetChildHost());
}

void CPushButton::OnClick(const PointerEvent&) {
  if (IsEnabled() && !activateOnFocus_) Activate();
}

void CPushButton::OnFocusIn() {
  CControl::OnFocusIn();
  if (activateOnFocus_ && IsEnabled()) Activate();
  if (!activateOnFocus_ && CanReport()) Report(WidgetAction::FocusGained, 1);
  RefreshLook();
}

void CPushButton::OnFocusOut() {
  CControl::OnFocusOut();
  SetHovered(false);
  ReportHover(false);
  if (CanReport()) Report(WidgetAction::FocusLost, 0);
  RefreshLook();
}

void CPushButton::OnHoverChanged(const PointerEvent& event) {
  PassHoverToParent(event);
  ReportHover(IsHovered());
}

void CPushButton::ReportHover(bool began) {
  if (!reportHover_ || !CanReport()) return;
  began ? Report(WidgetAction::HoverBegan, 0) : Report(WidgetAction::HoverEnded, 1);
}

CPushButton* AddInnerButton(CViewNode* parent, std::function<void()> onActivate) {
  auto* button = parent->Add<CPushButton>();
  button->ApplyProperties(BuildPropertyList({Interactive(false), Enable(PropertyId::ActWhenNotInteractive)}));
  button->BindAsPart([onActivate = std::move(onActivate)](WidgetAction action, EventValue) {
    if (action == WidgetAction::Activate) onActivate();
  });
  return button;
}

}  // namespace orvo
