// The base of the controls that change their look with the pointer, the focus and their state.
#pragma once

#include "gui/control/control.h"

namespace orvo {

class CResponsiveControl : public CControl {
 public:
  using CControl::CControl;

  void SetState(ControlState state) override;
  void OnPointerEnter(const PointerEvent& event) override;
  void OnPointerLeave(const PointerEvent& event) override;
  void OnFocusIn() override;
  void OnFocusOut() override;

 protected:
  // After the look was refreshed. A control that is not enabled takes no notice of the pointer's arrival.
  virtual void OnHoverChanged(const PointerEvent& /*event*/) {}

  // The current look, but the disabled one while the control is pressed.
  Look ShownLook() const { return IsPressed() ? Look::Disabled : CurrentLook(); }
  // Gives the own node the background of a look, and `text` its text colour. A colour of 0 keeps what is there, but
  // for the normal background.
  void WearColors(Look look, CViewNode* text);
  // Enter activates; other keys are a plain control's.
  bool ActivateOnEnter(SetupAction action);
  void PassHoverToParent(const PointerEvent& event);
};

// The text size of most controls, unless their sheet gives one; in layout units.
inline constexpr int kDefaultFontSize = 20;

// Dims a picture that has no disabled form of its own.
inline constexpr uint8_t kDisabledPictureAlpha = 96;

// Sets the text colour of a node, unless the colour is 0.
void Recolor(CViewNode* text, Color color);

}  // namespace orvo
