// A button that acts on a click, on Enter, or on getting the focus.
#pragma once

#include "gui/widgets/captioned_control.h"

namespace orvo {

class CPushButton : public CCaptionedControl {
 public:
  explicit CPushButton(CViewNode* parent) : CCaptionedControl(parent) {}

  void SetHoverImage(const ImageRef& image) { GetStyle().image.hovered = image; }
  void SetFocusImage(const ImageRef& image) { GetStyle().image.focused = image; }

  void ApplyProperties(const PropertyList& properties) override;
  void Activate() override;
  void RefreshLook() override;

  void OnClick(const PointerEvent& event) override;
  bool OnKey(SetupAction action) override { return ActivateOnEnter(action); }
  void OnFocusIn() override;
  void OnFocusOut() override;

 private:
  void OnHoverChanged(const PointerEvent& event) override;
  void ReportHover(bool began);

  bool activateOnFocus_ = false;
  bool actWhenNotInteractive_ = false;
  bool reportHover_ = false;
};

// A button that is a part of another control: it takes clicks, but never the focus.
CPushButton* AddInnerButton(CViewNode* parent, std::function<void()> onActivate);

}  // namespace orvo
