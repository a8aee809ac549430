// A plain colour or layer goes through the fast loops; gradients, colour matrices and clip masks go pixel by pixel.
#include "gui/canvas/span_painter.h"

#include <cmath>

#include "gui/canvas/blend.h"

namespace orvo {

SpanPainter::SpanPainter(Bitmap& target, const CoverageMask* clipMask, const Paint& paint, const Transform& transform)
    : target_(target), clipMask_(clipMask), solid_(Premultiply(paint.color)), gradient_(paint.gradient) {
  if (gradient_) toGradient_ = transform.Inverse();
}

void SpanPainter::EvenSpan(int x, int y, int count, uint8_t coverage) {
  if (IsPlain()) return BlendSolidRow(target_.Row(y) + x, count, ScalePixel(solid_, coverage));
  for (int i = 0; i < count; ++i) BlendOne(x + i, y, SourceAt(x + i, y), coverage);
}

void SpanPainter::CoveredSpan(int x, int y, int count, const uint8_t* coverage) {
  if (IsPlain()) return BlendCoveredRow(target_.Row(y) + x, count, solid_, coverage);
  for (int i = 0; i < count; ++i) BlendOne(x + i, y, SourceAt(x + i, y), coverage[i]);
}

void SpanPainter::PixelSpan(int x, int y, int count, const Pixel* pixels, const BitmapPaint& paint) {
  if (!clipMask_ && !paint.colorMatrix) return BlendRow(target_.Row(y) + x, count, pixels, paint.alpha);
  for (int i = 0; i < count; ++i) {
    BlendOne(x + i, y, paint.colorMatrix ? ApplyColorMatrix(pixels[i], *paint.colorMatrix) : pixels[i], paint.alpha);
  }
}

Pixel SpanPainter::SourceAt(int x, int y) const {
  if (!gradient_) return solid_;
  const PointF point = toGradient_.Map(PointF{x + 0.5f, y + 0.5f});
  const float dx = point.x - gradient_->centre.x, dy = point.y - gradient_->centre.y;
  const float distance = std::sqrt(dx * dx + dy * dy);
  const auto outer = static_cast<uint32_t>(distance < gradient_->radius ? distance / gradient_->radius * 255 : 255);
  return ScalePixel(Premultiply(gradient_->inner), 255 - outer) + ScalePixel(Premultiply(gradient_->outer), outer);
}

void SpanPainter::BlendOne(int x, int y, Pixel source, uint8_t coverage) {
  if (clipMask_) source = ScalePixel(source, *clipMask_->At(x, y));
  Pixel& pixel = target_.Row(y)[x];
  pixel = BlendPixel(ScalePixel(source, coverage), pixel);
}

}  // namespace orvo
