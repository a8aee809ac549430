// Draws bitmaps on a canvas: row by row where pixels map to pixels, else with bilinear sampling.
#include "gui/canvas/canvas.h"
#include "gui/canvas/span_painter.h"

namespace orvo {
namespace {

constexpr int kFractionBits = 16;

// In 16.16 fixed point 1.5 becomes 98304. The 64 bits leave room for the products with pixel
// coordinates, which 32 bits would not hold for large pictures.
int64_t ToFixed(float value) { return static_cast<int64_t>(value * (1 << kFractionBits)); }

// `weight` of 256 parts come from `b`.
Pixel Mix(Pixel a, Pixel b, uint32_t weight) {
  constexpr uint32_t kLanes = 0x00FF00FF;
  if (a == b) return a;
  // Two channels share a word, 16 bits apart. The weights add up to 256, so a channel reaches at
  // most 255 * 256 = 65280 and cannot carry into its neighbour. Mixing 100 and 200 with a weight
  // of 64 gives (19200 + 12800) / 256 = 125.
  const uint32_t redBlue = (a & kLanes) * (256 - weight) + (b & kLanes) * weight;
  const uint32_t alphaGreen = (a >> 8 & kLanes) * (256 - weight) + (b >> 8 & kLanes) * weight;
  // Alpha and green were shifted down by 8 before the multiplication, so their results already
  // stand in the right bytes.
  return (redBlue >> 8 & kLanes) | (alphaGreen & ~kLanes);
}

struct Sampler {
  const Bitmap& bitmap;
  Rect source;
  // An upright picture keeps hard edges; a turned one fades out over its last pixel.
  bool repeatEdges;

  // Outside the source, even where the bitmap goes on, its neighbours must not bleed in: the
  // nearest edge pixel or transparency takes their place.
  Pixel Fetch(int x, int y) const {
    if (source.Contains(x, y)) return bitmap.Row(y)[x];
    if (!repeatEdges) return 0;
    return bitmap.Row(std::clamp(y, source.top, source.bottom - 1))[std::clamp(x, source.left, source.right - 1)];
  }

  Pixel Sample(int64_t fixedX, int64_t fixedY) const {
    // The shift rounds down for negative values too, which keeps the fraction positive: -0.25 is
    // -16384, giving pixel -1 and a weight of 192 of 256 for pixel 0.
    const int x = static_cast<int>(fixedX >> kFractionBits), y = static_cast<int>(fixedY >> kFractionBits);
    const uint32_t across = fixedX >> (kFractionBits - 8) & 0xFF, down = fixedY >> (kFractionBits - 8) & 0xFF;
    return Mix(Mix(Fetch(x, y), Fetch(x + 1, y), across), Mix(Fetch(x, y + 1), Fetch(x + 1, y + 1), across), down);
  }
};

}  // namespace

void Canvas::DrawBitmap(const Bitmap& bitmap, int x, int y, const BitmapPaint& paint) {
  DrawBitmap(bitmap, bitmap.Bounds(), bitmap.Bounds().Moved(x, y), paint);
}

void Canvas::DrawBitmap(const Bitmap& bitmap, const RectF& destination, const BitmapPaint& paint) {
  DrawBitmap(bitmap, bitmap.Bounds(), destination, paint);
}

void Canvas::DrawBitmap(const Bitmap& bitmap, const Rect& source, const RectF& destination, const BitmapPaint& paint) {
  // A source that reaches beyond the bitmap draws nothing at all; Fetch and the row copy rely on
  // its lying inside.
  if (source.IsEmpty() || !bitmap.Bounds().Contains(source) || paint.alpha == 0) return;
  if (destination.Width() <= 0 || destination.Height() <= 0) return;
  const RectF from = source;
  if (state_.transform.IsTranslation() && from.Width() == destination.Width() &&
      from.Height() == destination.Height()) {
    const Rect place = state_.transform.Map(destination).Rounded();
    return DrawUnscaled(bitmap, source, {place.left - source.left, place.top - source.top}, paint);
  }
  // Read from right to left: the source's corner moves to the origin, is scaled to the
  // destination's size and moves to its place.
  const Transform stretch =
      Transform::Translation(destination.left, destination.top) *
      Transform::Scaling(destination.Width() / from.Width(), destination.Height() / from.Height()) *
      Transform::Translation(-from.left, -from.top);
  DrawSampled(bitmap, source, state_.transform * stretch, paint);
}

void Canvas::DrawUnscaled(const Bitmap& bitmap, const Rect& source, Point shift, const BitmapPaint& paint) {
  const Rect wanted = source.Moved(shift.x, shift.y);
  // Over transparent pixels a blend gives its source.
  const bool overBlank = blank_ && !drawn_.Intersects(wanted);
  // Has to follow the test for overBlank: Claim adds this very area to drawn_, after which it
  // would no longer count as blank.
  const Rect area = Claim(wanted);
  // A plain copy is right only when nothing alters the pixels on their way: fading, a colour
  // matrix or a clip mask each need the painter.
  const bool replaces =
      (bitmap.IsOpaque() || overBlank) && paint.alpha == kOpaqueAlpha && !paint.colorMatrix && !state_.clipMask;
  SpanPainter painter = Painter({});
  for (int y = area.top; y < area.bottom; ++y) {
    // The shift leads from source to target, so it is taken off again here. With a shift of 6,
    // target column 12 reads bitmap column 6.
    const Pixel* row = bitmap.Row(y - shift.y) + (area.left - shift.x);
    if (replaces) {
      std::copy_n(row, area.Width(), target_.Row(y) + area.left);
    } else {
      painter.PixelSpan(area.left, y, area.Width(), row, paint);
    }
  }
}

void Canvas::DrawSampled(const Bitmap& bitmap, const Rect& source, const Transform& toTarget,
                         const BitmapPaint& paint) {
  const Sampler sampler{bitmap, source, toTarget.KeepsAxes()};
  // A turned picture claims one more source pixel on each side, where its edge fades into
  // transparency. An upright one ends at whole pixels.
  const Rect area =
      Claim(sampler.repeatEdges ? toTarget.Map(source).Rounded() : toTarget.Map(source.Grown(1)).Enclosing());

  // From the centre of a target pixel to the source's pixel centres. Counting from the target's corner in fixed point
  // gives a pixel the same colour whichever area it is painted with.
  const Transform toSource =
      Transform::Translation(-0.5f, -0.5f) * toTarget.Inverse() * Transform::Translation(0.5f, 0.5f);
  // At double size xx is 0.5, or 32768, and dx is -0.25: target pixel 0 has its centre at 0.5,
  // which is 0.25 in the source and thus a quarter pixel before the centre of source pixel 0.
  const int64_t xx = ToFixed(toSource.xx), xy = ToFixed(toSource.xy), dx = ToFixed(toSource.dx);
  const int64_t yx = ToFixed(toSource.yx), yy = ToFixed(toSource.yy), dy = ToFixed(toSource.dy);

  SpanPainter painter = Painter({});
  std::vector<Pixel> row(area.Width());
  for (int y = area.top; y < area.bottom; ++y) {
    // Each row starts from its own product, and the steps along it are whole-number additions, so
    // no rounding error builds up and a clipped area samples the same points as the full one.
    int64_t sourceX = xx * area.left + xy * y + dx, sourceY = yx * area.left + yy * y + dy;
    for (Pixel& pixel : row) {
      pixel = sampler.Sample(sourceX, sourceY);
      sourceX += xx;
      sourceY += yx;
    }
    painter.PixelSpan(area.left, y, area.Width(), row.data(), paint);
  }
}

}  // namespace orvo
