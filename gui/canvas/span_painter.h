// Blends runs of coverage or of pixels into a bitmap, through the clip mask if there is one.
#pragma once

#include "gui/canvas/canvas.h"
#include "gui/canvas/rasterizer.h"

namespace orvo {

class SpanPainter final : public SpanSink {
 public:
  // `transform` places the paint's gradient on the target.
  SpanPainter(Bitmap& target, const CoverageMask* clipMask, const Paint& paint, const Transform& transform);

  void EvenSpan(int x, int y, int count, uint8_t coverage) override;
  void CoveredSpan(int x, int y, int count, const uint8_t* coverage) override;
  void PixelSpan(int x, int y, int count, const Pixel* pixels, const BitmapPaint& paint);

 private:
  bool IsPlain() const { return !clipMask_ && !gradient_; }
  Pixel SourceAt(int x, int y) const;
  void BlendOne(int x, int y, Pixel source, uint8_t coverage);

  Bitmap& target_;
  const CoverageMask* clipMask_;
  Pixel solid_;
  const RadialGradient* gradient_;
  Transform toGradient_;
};

}  // namespace orvo
