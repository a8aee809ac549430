// Outlines, strokes and blur, by the Anti-Grain Geometry library.
#include "gui/canvas/rasterizer.h"

#include <agg_conv_stroke.h>
#include <agg_pixfmt_gray.h>
#include <agg_rasterizer_scanline_aa.h>
#include <agg_renderer_base.h>
#include <agg_scanline_p.h>
// This one relies on those above.
#include <agg_blur.h>

#include "gui/canvas/bitmap.h"
#include "runtime/library_guard.h"

namespace orvo {
namespace {

// Around the largest bitmap, for what blurs into it.
constexpr int kMargin = 256;

// A path as the library reads it.
class PathSource {
 public:
  explicit PathSource(const Path& path) : steps_(path.Steps()) {}

  void rewind(unsigned /*pathId*/) { next_ = 0; }
  unsigned vertex(double* x, double* y) {
    if (next_ == steps_.size()) return agg::path_cmd_stop;
    const Path::Step& step = steps_[next_++];
    *x = step.point.x;
    *y = step.point.y;
    if (step.verb == Path::Verb::Close) return unsigned{agg::path_cmd_end_poly} | agg::path_flags_close;
    return step.verb == Path::Verb::Move ? agg::path_cmd_move_to : agg::path_cmd_line_to;
  }

 private:
  std::span<const Path::Step> steps_;
  size_t next_ = 0;
};

// Kept between shapes, because it allocates in large blocks.
struct Workspace {
  agg::rasterizer_scanline_aa<agg::rasterizer_sl_clip_dbl> rasterizer;
  agg::scanline_p8 scanline;
};

Workspace& SharedWorkspace() {
  static auto* workspace = new Workspace;
  return *workspace;
}

template <typename Source>
void AddOutline(Source& source, const Transform& transform) {
  double x = 0, y = 0;
  source.rewind(0);
  for (unsigned command; !agg::is_stop(command = source.vertex(&x, &y));) {
    const PointF point = transform.Map(PointF{static_cast<float>(x), static_cast<float>(y)});
    SharedWorkspace().rasterizer.add_vertex(point.x, point.y, command);
  }
}

// The part of a span of the row `y` within the clip; `even` spans have one coverage for all their pixels.
void EmitSpan(int x, int y, int length, bool even, const uint8_t* covers, const Rect& clip, SpanSink& sink) {
  const int left = std::max(x, clip.left);
  const int count = std::min(x + length, clip.right) - left;
  if (count <= 0) return;
  if (even) return sink.EvenSpan(left, y, count, *covers);
  sink.CoveredSpan(left, y, count, covers + (left - x));
}

void EmitSpans(const agg::scanline_p8& scanline, const Rect& clip, SpanSink& sink) {
  const int y = scanline.y();
  if (y < clip.top) return;
  for (const auto& span : std::span(scanline.begin(), scanline.num_spans())) {
    EmitSpan(span.x, y, std::abs(span.len), span.len < 0, span.covers, clip, sink);
  }
}

uint8_t Multiply(uint32_t a, uint32_t b) { return static_cast<uint8_t>(ScalePixel(a, b)); }

}  // namespace

void Rasterize(const Path& path, float strokeWidth, const Transform& transform, const Rect& clip, SpanSink& sink) {
  LibraryGuard guard;
  auto& [rasterizer, scanline] = SharedWorkspace();
  rasterizer.reset();
  // Not `clip`: cutting an outline rounds it, and a pixel must not depend on the area with which it is painted.
  rasterizer.clip_box(-kMargin, -kMargin, Bitmap::kMaxSide + kMargin, Bitmap::kMaxSide + kMargin);

  PathSource source(path);
  if (strokeWidth > 0) {
    agg::conv_stroke stroke(source);
    stroke.width(strokeWidth);
    stroke.miter_limit(kMiterLimit);
    AddOutline(stroke, transform);
  } else {
    AddOutline(source, transform);
  }

  if (!rasterizer.rewind_scanlines()) return;
  scanline.reset(rasterizer.min_x(), rasterizer.max_x());
  while (rasterizer.sweep_scanline(scanline) && scanline.y() < clip.bottom) EmitSpans(scanline, clip, sink);
}

void SpanRecording::EvenSpan(int x, int y, int count, uint8_t coverage) {
  spans_.push_back({x, y, count, true, coverage_.size()});
  coverage_.push_back(coverage);
}

void SpanRecording::CoveredSpan(int x, int y, int count, const uint8_t* coverage) {
  spans_.push_back({x, y, count, false, coverage_.size()});
  coverage_.insert(coverage_.end(), coverage, coverage + count);
}

// The rasteriser gives the rows from the top down, and stops below the clip.
void SpanRecording::Replay(const Rect& clip, SpanSink& sink) const {
  for (const Span& span : spans_) {
    if (span.y >= clip.bottom) return;
    if (span.y < clip.top) continue;
    EmitSpan(span.x, span.y, span.count, span.even, coverage_.data() + span.coverage, clip, sink);
  }
}

CoverageMask::CoverageMask(const Rect& bounds) {
  if (!bounds.IsEmpty()) buffer_ = Buffer::Allocate(static_cast<size_t>(bounds.Width()) * bounds.Height());
  if (buffer_) bounds_ = bounds;
}

void CoverageMask::EvenSpan(int x, int y, int count, uint8_t coverage) { std::fill_n(At(x, y), count, coverage); }

void CoverageMask::CoveredSpan(int x, int y, int count, const uint8_t* coverage) {
  std::copy_n(coverage, count, At(x, y));
}

void CoverageMask::Blur(int radius, bool outerOnly) {
  if (bounds_.IsEmpty() || radius <= 0) return;
  const Buffer sharp = outerOnly ? Buffer::Copy(buffer_) : Buffer();
  agg::rendering_buffer rows(buffer_.data(), bounds_.Width(), bounds_.Height(), bounds_.Width());
  agg::pixfmt_gray8 image(rows);
  agg::stack_blur_gray8(image, radius, radius);
  for (size_t i = 0; i < sharp.size(); ++i) buffer_.data()[i] = Multiply(buffer_.data()[i], 0xFF - sharp.data()[i]);
}

void CoverageMask::Intersect(const CoverageMask& other) {
  for (int y = bounds_.top; y < bounds_.bottom; ++y) {
    for (int x = bounds_.left; x < bounds_.right; ++x) *At(x, y) = Multiply(*At(x, y), *other.At(x, y));
  }
}

}  // namespace orvo
