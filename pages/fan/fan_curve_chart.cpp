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
// A moved curve is drawn again in strips along it, cut into bands of rows.
constexpr int kBands = 6;

}  // namespace

// The members are initialised in the order of their declaration, so points_ must stay declared
// before layout_, which is set on that node.
CFanCurveChart::CFanCurveChart(CViewNode* parent)
    : CControl(parent), points_(GetContentNode()->AddNode()), layout_(points_->SetLayout<CFanPointLayout>()) {
  layout_->SetMovedHandler([this] { ShowMovedPoints(); });
  // A dragged point repaints strips of the chart, over the page's panel and grid.
  GetNode()->SetKeepBackdrop(true);
}

void CFanCurveChart::ApplyProperties(const PropertyList& properties) {
  CControl::ApplyProperties(properties);
  for (const PropertyRecord& record : properties) {
    if (record.id == PropertyId::FanRecord) SetRecord(*record.Record<FanRecord>());
    ApplyGraphOrigin(record, origin_);
  }
}

// Only the record, the drive and the fan-off flag change here. The points stay where they are and
// the mode is left alone, so a caller that loads a whole record also calls SetMode and MovePoints,
// as LoadChart does.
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
  // The two end points stay hidden in every mode: with five points only 1 to 3 can show. Writing i
  // + 1 < size instead of i < size - 1 keeps the unsigned arithmetic from wrapping.
  for (size_t i = 0; i < points.size(); ++i) points[i]->SetVisible(manual && i > 0 && i + 1 < points.size());
  layout_->SetActive(manual);
  GetNode()->Invalidate();
}

// Entries without a point stay 0. The fields are unsigned, so a negative position wraps in them,
// and the casts in PixelOf bring it back.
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

// This copies the points, the fan-off flag and the drive into the chart's own record and programs
// nothing. In another profile the changed flag survives.
void CFanCurveChart::SavePoints() {
  record_.manual = GetPoints();
  record_.fanOff = fanOff_;
  record_.style = fanStyle_;
  if (mode_ == FanProfile::Manual) manualChanged_ = false;
  GetNode()->Invalidate();
}

// This ends in SavePoints, which also writes the current fan-off flag and drive into the record. A
// caller that wants other values there must set them before the call.
void CFanCurveChart::RestorePoints() {
  if (mode_ != FanProfile::Manual) return;
  MovePoints(record_.manual);
  SavePoints();
}

void CFanCurveChart::OnDraw(Canvas& canvas) {
  CControl::OnDraw(canvas);
  // Without a drawn curve InvalidateMovedCurve repaints the whole chart, so nothing stale may
  // remain here when another profile is drawn or there are no points.
  drawnCurve_.reset();
  if (layout_->Points().empty()) return;
  if (mode_ != FanProfile::Manual) {
    return DrawFanCurve(canvas, CurveOf(record_, mode_), GraphAreaOf(*this, origin_), palette::kAmber);
  }
  const PlacedCurve saved = ManualCurve(record_.manual);
  // ManualCurve also depends on the fan-off flag and the graph's area, so a change of either
  // rebuilds the kept path, as a newly saved curve does.
  if (keptCurve_ != saved) {
    keptCurve_ = saved;
    keptLine_ = canvas.KeepPath(FanCurvePath(saved.pixels, saved.area), kFanCurveWidth);
  }
  canvas.DrawKeptPath(keptLine_, Paint::Stroke(kSavedCurveColor, kFanCurveWidth));
  // This is the "before" curve of the next InvalidateMovedCurve, so it must match what is painted
  // below. The edited curve comes last and covers the saved one where they agree.
  drawnCurve_ = ManualCurve(GetPoints());
  DrawManualCurve(canvas, GetPoints(), kEditedCurveColor);
}

bool CFanCurveChart::PlacedCurve::operator==(const PlacedCurve& other) const {
  return area == other.area && std::ranges::equal(pixels.temperatures, other.pixels.temperatures) &&
         std::ranges::equal(pixels.duties, other.pixels.duties);
}

// Below its first point the fan keeps that point's duty, or stands still.
CFanCurveChart::PlacedCurve CFanCurveChart::ManualCurve(FanCurve pixels) const {
  // Rows count downwards, so area.Height() is a duty of 0. With point 1 at (100, 150) in an area
  // 246 high, a fan that is off gives a line along row 246 to x = 100 and then straight up to 150;
  // otherwise the line runs level at 150 from the left edge.
  const Rect area = GraphAreaOf(*this, origin_);
  pixels.temperatures[0] = pixels.temperatures[1];
  pixels.duties[0] = fanOff_ ? area.Height() : pixels.duties[1];
  return {pixels, area};
}

void CFanCurveChart::DrawManualCurve(Canvas& canvas, const FanCurve& pixels, Color color) const {
  const PlacedCurve curve = ManualCurve(pixels);
  DrawFanCurve(canvas, curve.pixels, curve.area, color);
}

// Only where the edited curve moved is the chart drawn again, in strips along it.
void CFanCurveChart::InvalidateMovedCurve() {
  CViewNode* node = GetNode();
  const PlacedCurve curve = ManualCurve(GetPoints());
  if (!drawnCurve_ || drawnCurve_->area != curve.area || node->GetScale() != 1) return node->Invalidate();
  // A height of 246 gives bands of 41 rows. The minimum of 1 matters because FanCurveChange
  // advances by this step and would never finish with 0.
  const int rows = std::max(node->GetHeight() / kBands, 1);
  for (const Rect& part : FanCurveChange(drawnCurve_->pixels, curve.pixels, curve.area, rows)) {
    node->InvalidateArea(part);
  }
}

void CFanCurveChart::OnPointerUp(const PointerEvent& /*event*/) {
  CRootWindow::Instance().GetToolTip()->Hide();
  // The flag is set before the report so that a handler asking IsManualChanged already sees this
  // release. A click that moves nothing sets it too.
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
