// The chart keeps the saved curve; the current one is wherever its points are.
#include "pages/fan/fan_curve_chart.h"

#include "gui/text/tool_tip.h"
#include "gui/theme/palette.h"
#include "gui/view/root_window.h"
#include "pages/fan/fan_graph.h"
#include "pages/fan/fan_point_layout.h"

namespace orvo {
namespace {

constexpr Color kSavedCurveColor = 0xFFCCCCCC;
constexpr Color kEditedCurveColor = 0xFFFF0000;

}  // namespace

CFanCurveChart::CFanCurveChart(CViewNode* parent)
    : CControl(parent), points_(GetContentNode()->AddNode()), layout_(points_->SetLayout<CFanPointLayout>()) {}

void CFanCurveChart::ApplyProperties(const PropertyList& properties) {
  CControl::ApplyProperties(properties);
  for (const PropertyRecord& record : properties) {
    if (record.id == PropertyId::FanRecord) SetRecord(*record.Record<FanRecord>());
    ApplyGraphOrigin(record, origin_);
  }
}

void CFanCurveChart::SetRecord(const FanRecord& record) {
  record_ = record;
  fanStyle_ = record.style;
  SetFanOff(record.fanOff != 0);
}

void CFanCurveChart::SetFanOff(bool fanOff) {
  fanOff_ = fanOff;
  GetNode()->Invalidate();
}

void CFanCurveChart::SetMode(FanProfile mode) {
  mode_ = mode;
  const bool manual = mode == FanProfile::Manual;
  const std::vector<CViewNode*>& points = layout_->Points();
  for (size_t i = 0; i < points.size(); ++i) points[i]->SetVisible(manual && i > 0 && i + 1 < points.size());
  layout_->SetActive(manual);
  GetNode()->Invalidate();
}

FanCurve CFanCurveChart::GetPoints() const {
  FanCurve pixels{};
  const std::vector<CViewNode*>& points = layout_->Points();
  for (size_t i = 0; i < std::min(points.size(), kFanCurvePoints); ++i) {
    pixels.temperatures[i] = points[i]->GetX();
    pixels.duties[i] = points[i]->GetY();
  }
  return pixels;
}

void CFanCurveChart::MovePoints(const FanCurve& pixels) {
  const std::vector<CViewNode*>& points = layout_->Points();
  for (size_t i = 0; i < std::min(points.size(), kFanCurvePoints); ++i) {
    points[i]->SetPosition(PixelOf(pixels, i).x, PixelOf(pixels, i).y);
  }
  GetNode()->Invalidate();
}

void CFanCurveChart::SavePoints() {
  record_.manual = GetPoints();
  record_.fanOff = fanOff_;
  record_.style = fanStyle_;
  if (mode_ == FanProfile::Manual) manualChanged_ = false;
  GetNode()->Invalidate();
}

void CFanCurveChart::RestorePoints() {
  if (mode_ != FanProfile::Manual) return;
  MovePoints(record_.manual);
  SavePoints();
}

void CFanCurveChart::OnDraw(Canvas& canvas) {
  CControl::OnDraw(canvas);
  if (layout_->Points().empty()) return;
  if (mode_ != FanProfile::Manual) {
    return DrawFanCurve(canvas, CurveOf(record_, mode_), GraphAreaOf(*this, origin_), palette::kAmber);
  }
  DrawManualCurve(canvas, record_.manual, kSavedCurveColor);
  DrawManualCurve(canvas, GetPoints(), kEditedCurveColor);
}

// Below its first point the fan keeps that point's duty, or stands still.
void CFanCurveChart::DrawManualCurve(Canvas& canvas, FanCurve pixels, Color color) const {
  const Rect area = GraphAreaOf(*this, origin_);
  pixels.temperatures[0] = pixels.temperatures[1];
  pixels.duties[0] = fanOff_ ? area.Height() : pixels.duties[1];
  DrawFanCurve(canvas, pixels, area, color);
}

void CFanCurveChart::OnPointerUp(const PointerEvent& /*event*/) {
  CRootWindow::Instance().GetToolTip()->Hide();
  manualChanged_ = true;
  if (IsBound()) Report(WidgetAction::Activate);
}

void CFanCurveChart::OnWidthChanged() {
  CControl::OnWidthChanged();
  points_->SetWidth(GetContentNode()->GetWidth());
}

void CFanCurveChart::OnHeightChanged() {
  CControl::OnHeightChanged();
  points_->SetHeight(GetContentNode()->GetHeight());
}

}  // namespace orvo
