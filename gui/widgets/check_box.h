// A check box made of pictures. It reports its activation; its page decides whether it is checked.
//
// The image properties serve other looks than their names say: the normal one is the empty box, the hovered one the
// checked box, the focused one the focus ring, and the hovered and focused one the checked box under the pointer.
#pragma once

#include "gui/widgets/image_view.h"

namespace orvo {

class CCheckBox final : public CImageView {
 public:
  explicit CCheckBox(CViewNode* parent) : CImageView(parent) {}

  bool IsChecked() const { return checked_; }
  void SetChecked(bool checked);

  CViewNode* GetChildHost() override { return nullptr; }
  void Activate() override;
  void RefreshLook() override;

  void OnClick(const PointerEvent& event) override;
  bool OnKey(SetupAction action) override { return ActivateOnEnter(action); }

 private:
  bool checked_ = false;
};

}  // namespace orvo
