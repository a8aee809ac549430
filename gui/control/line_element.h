// A straight line in its node's text colour, as long and as thick as the node.
#pragma once

#include "gui/view/view_node.h"

namespace orvo {

class CLineElement final : public CElement {
 public:
  explicit CLineElement(CViewNode* parent) : CElement(parent) { JoinParentLayout(); }

  void OnDraw(Canvas& canvas) override { canvas.DrawColor(GetNode()->GetTextColor()); }
};

}  // namespace orvo
