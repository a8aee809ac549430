// Fan curves as pixels: 0 to 100 degrees from left to right, and a duty of 100 to 0 percent from top to bottom.
#pragma once

#include <vector>

#include "gui/control/control.h"
#include "uefi/board/fan_data.h"

namespace orvo {

struct FanGraph {
  int width;
  int height;

  // The chart of the tuning page on this screen.
  static FanGraph OfChart();

  int XOf(int temperature) const;
  int YOf(int percent) const;
  int TemperatureAt(int x) const;
  int PercentAt(int y) const;
};

// In a curve of pixels the temperatures hold x and the duties y.
FanCurve CurveToPixels(const FanCurve& curve, FanGraph graph);
FanCurve PixelsToCurve(const FanCurve& pixels, FanGraph graph);
FanRecord RecordCurvesToPixels(FanRecord record, FanGraph graph);

inline Point PixelOf(const FanCurve& pixels, size_t point) {
  return {static_cast<int>(pixels.temperatures[point]), static_cast<int>(pixels.duties[point])};
}

const FanCurve& CurveOf(const FanRecord& record, FanProfile profile);

// Stores the record in `origin` when it is one of the two GraphOrigin properties.
void ApplyGraphOrigin(const PropertyRecord& record, Point& origin);

// The graph lies as far from the widget's far edges as its origin does from the near ones.
inline Rect GraphAreaOf(const CWidget& widget, Point origin) {
  return {origin.x, origin.y, widget.GetNode()->GetWidth() - origin.x, widget.GetContentNode()->GetHeight() - origin.y};
}

constexpr float kFanCurveWidth = 2;

// A curve of pixels across `area`, the graph's place on the canvas: up from its bottom-left corner, through the
// points, and level to its right edge.
Path FanCurvePath(const FanCurve& pixels, const Rect& area);
void DrawFanCurve(Canvas& canvas, const FanCurve& pixels, const Rect& area, Color color);
// Where the pixels of a drawn curve may change when it goes from `before` to `after`, in bands of `rows` rows.
std::vector<Rect> FanCurveChange(const FanCurve& before, const FanCurve& after, const Rect& area, int rows);

}  // namespace orvo
