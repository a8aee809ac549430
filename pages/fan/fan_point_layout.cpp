// The rules run as change listeners, so a point is put right before the pass in which it moved is painted.
#include "pages/fan/fan_point_layout.h"

#include <algorithm>

#include "base/format.h"
#include "gui/control/widget.h"
#include "gui/input/input_manager.h"
#include "gui/text/tool_tip.h"
#include "gui/view/root_window.h"
#include "gui/view/screen_metrics.h"
#include "pages/fan/fan_graph.h"

namespace orvo {
namespace {

constexpr int kDegreesBetweenPoints = 5;

constexpr int kToolTipWidth = 140;
constexpr int kToolTipBelowPointer = 32;
// Closer than this to the right or the bottom edge of the screen there is no room for it.
constexpr Point kToolTipRoom{115, 57};

CWidget* WidgetOf(const CViewNode* point) { return point->GetOwner() ? point->GetOwner()->AsWidget() : nullptr; }

void MakeDraggable(CViewNode* point, bool draggable) {
  point->SetAcceptsPointer(draggable);
  point->SetNoParentRelayout(draggable);
  if (CWidget* widget = WidgetOf(point)) widget->EnabledGestures().drag = draggable;
}

void SetYIfDifferent(CViewNode* point, int y) {
  if (point->GetY() != y) point->SetY(y);
}

void ShowPointToolTip(const CViewNode* point) {
  const Point pointer = CInputManager::Instance().PointerPosition();
  if (pointer.x + kToolTipRoom.x >= ScreenWidth() || pointer.y + kToolTipRoom.y >= ScreenHeight()) return;
  const FanGraph graph = FanGraph::OfChart();
  const String text = Format(u"Temperature: %d\u00B0C\nFan Power Duty: %d%%", graph.TemperatureAt(point->GetX()),
                             graph.PercentAt(point->GetY()));
  // The box grows with its font, which follows the screen's height.
  CRootWindow::Instance().GetToolTip()->Show({pointer.x, pointer.y + kToolTipBelowPointer}, ScaleY(kToolTipWidth),
                                             text);
}

}  // namespace

void CFanPointLayout::OnChildAdded(CViewNode* node, CViewNode* child) {
  node_ = node;
  points_.push_back(child);
  MakeDraggable(child, true);
  child->AddListener(NodeChange::X, [this] { ApplyTemperatureRule(); });
  child->AddListener(NodeChange::Y, [this] { ApplyDutyRule(); });
  child->SetVisible(false);
}

void CFanPointLayout::OnChildRemoved(CViewNode* /*node*/, CViewNode* child) {
  MakeDraggable(child, false);
  std::erase(points_, child);
}

std::optional<size_t> CFanPointLayout::DraggedPoint() const {
  const auto found = std::find(points_.begin(), points_.end(), node_->GetLastChild());
  if (!active_ || found == points_.end() || !(*found)->IsVisible()) return std::nullopt;
  const size_t index = found - points_.begin();
  return index > 0 && index + 1 < points_.size() ? std::optional(index) : std::nullopt;
}

// Nothing when the point may stay. It may reach the hidden ends of the curve, but keeps clear of the other points.
std::optional<int> CFanPointLayout::AllowedTemperature(size_t index) const {
  const FanGraph graph = FanGraph::OfChart();
  const CViewNode *left = points_[index - 1], *point = points_[index], *right = points_[index + 1];
  const auto start = [&](const CViewNode* node) { return graph.TemperatureAt(node->GetX()); };
  const auto end = [&](const CViewNode* node) { return graph.TemperatureAt(node->GetX() + node->GetWidth()); };
  const bool isFirst = index == 1, isLast = index + 2 == points_.size();

  if (isFirst && point->GetX() < left->GetX()) return start(left);
  if (!isFirst && start(point) <= end(left)) return start(left) + kDegreesBetweenPoints;
  if (!isLast && end(point) >= start(right)) return start(right) - kDegreesBetweenPoints;
  if (isLast && point->GetX() > right->GetX()) return start(right);
  return std::nullopt;
}

void CFanPointLayout::ApplyTemperatureRule() {
  const std::optional<size_t> index = DraggedPoint();
  if (!index) return;
  CViewNode* point = points_[*index];
  // A correction is final: between two close neighbours the point would bounce for ever.
  if (std::exchange(correctedX_, std::nullopt) == point->GetX()) return;
  if (const std::optional<int> temperature = AllowedTemperature(*index)) {
    correctedX_ = FanGraph::OfChart().XOf(std::max(*temperature, 0));
    point->SetX(*correctedX_);
  }
  ShowChange(point);
}

void CFanPointLayout::ApplyDutyRule() {
  const std::optional<size_t> index = DraggedPoint();
  if (!index) return;
  CViewNode* point = points_[*index];
  int y = std::max(std::min(point->GetY(), node_->GetHeight() - point->GetHeight()), 0);
  if (!points_.front()->IsVisible()) y = std::min(y, points_.front()->GetY());
  if (!points_.back()->IsVisible()) y = std::max(y, points_.back()->GetY());

  // The other points give way.
  for (size_t i = 0; i < points_.size(); ++i) {
    const int own = points_[i]->GetY();
    if (points_[i]->IsVisible())
      SetYIfDifferent(points_[i], i < *index ? std::max(own, y) : i > *index ? std::min(own, y) : y);
  }
  ShowChange(point);
}

void CFanPointLayout::ShowChange(CViewNode* point) {
  if (onMoved_) onMoved_();
  movedPoint_ = point;
  toolTip_.MarkPending();
}

void CFanPointLayout::ShowToolTip() {
  CViewNode* point = std::exchange(movedPoint_, nullptr);
  if (std::ranges::find(points_, point) == points_.end()) return;
  CWidget* widget = WidgetOf(point);
  if (widget && widget->GetDragTracker().IsActive()) ShowPointToolTip(point);
}

}  // namespace orvo
