// A bar whose fill shows its value as a share of a maximum.
#pragma once

#include "gui/control/control.h"

namespace orvo {

class CProgressBar final : public CControl {
 public:
  explicit CProgressBar(CViewNode* parent);

  // Counts from the next SetData on; 0 means that the value is a percentage.
  void SetMaximum(uint32_t maximum) { maximum_ = maximum; }

  void ApplyProperties(const PropertyList& properties) override;
  void SetData(Bytes data) override;
  void SetState(ControlState state) override;
  CViewNode* GetChildHost() override { return GetNode(); }
  void OnWidthChanged() override;
  void OnHeightChanged() override;

 private:
  CViewNode* fill_;
  uint32_t maximum_ = 0;
};

}  // namespace orvo
