// A switch with two positions: on is the left half. It reports the position that the user asks for, and moves only
// when it is given that value.
#pragma once

#include <array>

#include "gui/text/text_object.h"
#include "gui/widgets/responsive_control.h"

namespace orvo {

enum class ToggleLabels : uint8_t { None = 0, OnOff = 1, PwmDc = 2 };

class CToggleSwitch final : public CResponsiveControl {
 public:
  explicit CToggleSwitch(CViewNode* parent);

  bool IsOn() const { return on_; }

  void ApplyProperties(const PropertyList& properties) override;
  void SetData(Bytes data) override;
  CViewNode* GetChildHost() override { return image_; }
  void Activate() override;
  void RefreshLook() override;

  void OnClick(const PointerEvent& event) override;
  bool OnKey(SetupAction action) override { return ActivateOnEnter(action); }
  void OnWidthChanged() override;
  void OnHeightChanged() override;

 private:
  void OnHoverChanged(const PointerEvent& event) override;
  void WriteLabels(StringView on, StringView off);
  void PlaceLabels();
  std::optional<ImageRef> ImageFor(Look look) const;

  CViewNode* image_;
  std::array<CTextObject*, 2> labels_{};
  ToggleLabels labelMode_ = ToggleLabels::OnOff;
  PerLook<ImageRef> onImages_;
  PerLook<ImageRef> offImages_;
  bool on_ = false;
};

}  // namespace orvo
