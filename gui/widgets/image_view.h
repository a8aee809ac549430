// A picture or a plain colour, with a second picture on top while the pointer is over it.
#pragma once

#include "gui/widgets/responsive_control.h"

namespace orvo {

class CImageView : public CResponsiveControl {
 public:
  explicit CImageView(CViewNode* parent);

  CViewNode* GetBaseNode() const { return base_; }
  CViewNode* GetOverlayNode() const { return overlay_; }

  void ApplyProperties(const PropertyList& properties) override;
  CViewNode* GetChildHost() override { return base_; }
  void RefreshLook() override;

  void OnWidthChanged() override;
  void OnHeightChanged() override;

 private:
  CViewNode* base_;
  CViewNode* overlay_;
};

}  // namespace orvo
