// Stacks the visible children along one axis, by default the vertical one. A fixed child takes no room.
#pragma once

#include "gui/containers/ordered_layout.h"

namespace orvo {

class VerticalListLayout final : public COrderedLayout {
 public:
  ListGaps gaps;

  void Arrange(CViewNode* node) override;
};

}  // namespace orvo
