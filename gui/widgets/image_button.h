// A clickable picture that changes to another one with a transition.
#pragma once

#include "gui/widgets/image_view.h"

namespace orvo {

class CImageButton final : public CImageView {
 public:
  enum class Transition {
    Slide,  // the new picture comes in from the right while the old one fades
    Grow,   // the new picture grows from the left edge
  };

  explicit CImageButton(CViewNode* parent);

  void SetTransition(Transition transition) { transition_ = transition; }
  // Shows that picture at once; StartTransition then plays the change from the one before.
  void SetImageId(ImageId id);
  void StartTransition();

  void ApplyProperties(const PropertyList& properties) override;
  CViewNode* GetChildHost() override { return GetNode(); }
  void RefreshLook() override;
  void OnClick(const PointerEvent& event) override;

 private:
  void OnAnimationStep(double t) override;
  void OnAnimationEnd() override;

  Transition transition_ = Transition::Slide;
  ImageRef previous_;
};

}  // namespace orvo
