// Converts between fan curves and pixels, always rounding to the nearest.
#include "pages/fan/fan_graph.h"

#include <cmath>

#include "gui/view/screen_metrics.h"
#include "pages/fan/fan_profiles.h"

namespace orvo {
namespace {

constexpr int kChartWidth = 495;
constexpr int kChartHeight = 246;
constexpr int kFullScale = 100;  // degrees, and percent

int Rescale(int value, int from, int to) { return from > 0 ? (2 * value * to + from) / (2 * from) : 0; }

// From the graph's bottom-left corner up to the first point's duty, through the points, and level to the right edge.
constexpr size_t kVertices = kFanCurvePoints + 3;
using Vertices = std::array<PointF, kVertices>;

Vertices CurveVertices(const FanCurve& pixels, const Rect& area) {
  const auto at = [&](int x, int y) {
    return PointF{static_cast<float>(area.left + x), static_cast<float>(area.top + y)};
  };
  Vertices vertices;
  vertices[0] = at(0, area.Height());
  vertices[1] = at(0, PixelOf(pixels, 0).y);
  for (size_t i = 0; i < kFanCurvePoints; ++i) vertices[i + 2] = at(PixelOf(pixels, i).x, PixelOf(pixels, i).y);
  vertices[kVertices - 1] = at(area.Width(), PixelOf(pixels, kFanCurvePoints - 1).y);
  return vertices;
}

// The whole pixels around the part of the segment between the rows `top` and `bottom`.
Rect CrossingOf(PointF from, PointF to, int top, int bottom) {
  if (from.y > to.y) std::swap(from, to);
  const float upper = std::max(from.y, static_cast<float>(top)), lower = std::min(to.y, static_cast<float>(bottom));
  if (upper > lower) return {};
  // A level segment lies in its row from one end to the other.
  const auto xAt = [&](float y) { return from.x + (to.x - from.x) * (y - from.y) / (to.y - from.y); };
  const float left = from.y == to.y ? std::min(from.x, to.x) : std::min(xAt(upper), xAt(lower));
  const float right = from.y == to.y ? std::max(from.x, to.x) : std::max(xAt(upper), xAt(lower));
  return {static_cast<int>(std::floor(left)), static_cast<int>(std::floor(upper)),
          static_cast<int>(std::ceil(right)) + 1, static_cast<int>(std::ceil(lower)) + 1};
}

// Adds the rectangles of one band, those that touch joined into one.
void AddJoined(std::vector<Rect>& parts, std::vector<Rect> band) {
  for (size_t i = 0; i < band.size(); ++i) {
    for (size_t j = i + 1; j < band.size(); ++j) {
      if (!band[i].Grown(1).Intersects(band[j])) continue;
      band[i] = band[i].Union(band[j]);
      band.erase(band.begin() + j);
      j = i;
    }
  }
  parts.insert(parts.end(), band.begin(), band.end());
}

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

Path FanCurvePath(const FanCurve& pixels, const Rect& area) {
  Path line;
  for (const PointF vertex : CurveVertices(pixels, area)) line.LineTo(vertex);
  return line;
}

void DrawFanCurve(Canvas& canvas, const FanCurve& pixels, const Rect& area, Color color) {
  canvas.DrawPath(FanCurvePath(pixels, area), Paint::Stroke(color, kFanCurveWidth));
}

// A vertex that moves changes the joins at it and at its neighbours, and so the outline of the line along the two
// segments beyond them: all of it lies within the stroke's reach of those segments. Elsewhere the outline is the same,
// and so is each pixel that it covers. Each band of rows gets the parts of those segments that cross it.
std::vector<Rect> FanCurveChange(const FanCurve& before, const FanCurve& after, const Rect& area, int rows) {
  // The miter and the outermost pixels that the rasteriser's cells touch.
  const int reach = static_cast<int>(std::ceil(kFanCurveWidth * (kMiterLimit + 1) / 2)) + 2;
  const Vertices old = CurveVertices(before, area), now = CurveVertices(after, area);
  std::array<bool, kVertices - 1> changed{};
  for (size_t i = 0; i < kVertices; ++i) {
    if (old[i].x == now[i].x && old[i].y == now[i].y) continue;
    for (size_t segment = i > 2 ? i - 2 : 0; segment < std::min(i + 2, kVertices - 1); ++segment)
      changed[segment] = true;
  }

  // The bands do not overlap, so that the screen paints each of them on its own and not the box around them all.
  std::vector<Rect> parts;
  for (int top = area.top - reach; top < area.bottom + reach; top += rows) {
    const int bottom = top + rows;
    std::vector<Rect> band;
    for (size_t segment = 0; segment < changed.size(); ++segment) {
      if (!changed[segment]) continue;
      for (const Vertices* line : {&old, &now}) {
        const Rect part = CrossingOf((*line)[segment], (*line)[segment + 1], top - reach, bottom + reach);
        if (part.IsEmpty()) continue;
        const Rect reached = part.Grown(reach);
        band.push_back({reached.left, std::max(reached.top, top), reached.right, std::min(reached.bottom, bottom)});
      }
    }
    std::erase_if(band, [](const Rect& part) { return part.IsEmpty(); });
    AddJoined(parts, band);
  }
  return parts;
}

}  // namespace orvo
