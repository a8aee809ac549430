// Converts between fan curves and pixels, always rounding to the nearest.
#include "pages/fan/fan_graph.h"

#include "gui/view/screen_metrics.h"
#include "pages/fan/fan_profiles.h"

namespace orvo {
namespace {

constexpr int kChartWidth = 495;
constexpr int kChartHeight = 246;
constexpr int kFullScale = 100;  // degrees, and percent
constexpr float kCurveWidth = 2;

int Rescale(int value, int from, int to) { return from > 0 ? (2 * value * to + from) / (2 * from) : 0; }

}  // namespace

FanGraph FanGraph::OfChart() { return {ScaleX(kChartWidth), ScaleY(kChartHeight)}; }

int FanGraph::XOf(int temperature) const { return Rescale(temperature, kFullScale, width); }
int FanGraph::YOf(int percent) const { return Rescale(kFullScale - percent, kFullScale, height); }
int FanGraph::TemperatureAt(int x) const { return Rescale(x, width, kFullScale); }
int FanGraph::PercentAt(int y) const { return Rescale(height - y, height, kFullScale); }

FanCurve CurveToPixels(const FanCurve& curve, FanGraph graph) {
  FanCurve pixels;
  for (size_t i = 0; i < kFanCurvePoints; ++i) {
    pixels.temperatures[i] = graph.XOf(std::min<uint32_t>(curve.temperatures[i], kFullScale));
    pixels.duties[i] = graph.YOf(std::min<uint32_t>(RawToPercent(curve.duties[i]), kFullScale));
  }
  return pixels;
}

FanCurve PixelsToCurve(const FanCurve& pixels, FanGraph graph) {
  FanCurve curve;
  for (size_t i = 0; i < kFanCurvePoints; ++i) {
    const Point point = PixelOf(pixels, i);
    curve.temperatures[i] = std::clamp(graph.TemperatureAt(point.x), 0, kFullScale);
    curve.duties[i] = PercentToRaw(std::clamp(graph.PercentAt(point.y), 0, kFullScale));
  }
  return curve;
}

FanRecord RecordCurvesToPixels(FanRecord record, FanGraph graph) {
  for (FanCurve* curve : {&record.standard, &record.turbo, &record.silent, &record.fullSpeed, &record.manual}) {
    *curve = CurveToPixels(*curve, graph);
  }
  return record;
}

const FanCurve& CurveOf(const FanRecord& record, FanProfile profile) {
  switch (profile) {
    case FanProfile::Silent: return record.silent;
    case FanProfile::Turbo: return record.turbo;
    case FanProfile::Manual: return record.manual;
    case FanProfile::FullSpeed: return record.fullSpeed;
    default: return record.standard;
  }
}

void ApplyGraphOrigin(const PropertyRecord& record, Point& origin) {
  if (record.id == PropertyId::GraphOriginX) origin.x = record.Int();
  // A property list scales both by the screen's width, which would take the curve off its grid on a wide screen.
  if (record.id == PropertyId::GraphOriginY) origin.y = RoundToPixel(record.Int() / LayoutScaleX() * LayoutScaleY());
}

void DrawFanCurve(Canvas& canvas, const FanCurve& pixels, const Rect& area, Color color) {
  Path line;
  const auto lineTo = [&](int x, int y) {
    line.LineTo({static_cast<float>(area.left + x), static_cast<float>(area.top + y)});
  };
  lineTo(0, area.Height());
  lineTo(0, PixelOf(pixels, 0).y);
  for (size_t i = 0; i < kFanCurvePoints; ++i) lineTo(PixelOf(pixels, i).x, PixelOf(pixels, i).y);
  lineTo(area.Width(), PixelOf(pixels, kFanCurvePoints - 1).y);
  canvas.DrawPath(line, Paint::Stroke(color, kCurveWidth));
}

}  // namespace orvo
