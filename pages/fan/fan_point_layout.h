// Makes the points of a fan curve draggable and keeps them a curve: in order of temperature, with a duty that never
// falls. While a point is dragged, a tooltip gives its values.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "gui/view/change_listener.h"
#include "gui/view/view_node.h"

namespace orvo {

class CFanPointLayout final : public CLayoutManager {
 public:
  // In the order of the curve.
  const std::vector<CViewNode*>& Points() const { return points_; }
  // The rules run only while the layout is active.
  void SetActive(bool active) { active_ = active; }
  // Called once the rules have put a dragged point right.
  void SetMovedHandler(std::function<void()> handler) { onMoved_ = std::move(handler); }

  void Arrange(CViewNode* /*node*/) override {}
  void OnChildAdded(CViewNode* node, CViewNode* child) override;
  void OnChildRemoved(CViewNode* node, CViewNode* child) override;

 private:
  // The index of the point that was pressed last.
  std::optional<size_t> DraggedPoint() const;
  std::optional<int> AllowedTemperature(size_t index) const;
  void ApplyTemperatureRule();
  void ApplyDutyRule();
  void ShowChange(CViewNode* point);
  void ShowToolTip();

  CViewNode* node_ = nullptr;
  std::vector<CViewNode*> points_;
  std::optional<int> correctedX_;
  bool active_ = true;
  std::function<void()> onMoved_;
  // Both rules may move the point in one pass: its tooltip is laid out once, for where it ends.
  CViewNode* movedPoint_ = nullptr;
  CChangeListener toolTip_{[this] { ShowToolTip(); }};
};

}  // namespace orvo
