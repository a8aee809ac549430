// A horizontal line between groups of items.
#pragma once

#include "gui/control/control.h"

namespace orvo {

class CSeparator final : public CControl {
 public:
  explicit CSeparator(CViewNode* parent);

  void ApplyProperties(const PropertyList& properties) override;
  CViewNode* GetChildHost() override { return line_; }
  void OnWidthChanged() override;
  void OnHeightChanged() override;

 private:
  CViewNode* line_;
};

}  // namespace orvo
