// Turns outlines into coverage: for each pixel, how much of it a shape covers, from 0 to 255.
#pragma once

#include <vector>

#include "base/pool.h"
#include "gui/canvas/path.h"

namespace orvo {

// Takes coverage in horizontal runs.
class SpanSink {
 public:
  virtual void EvenSpan(int x, int y, int count, uint8_t coverage) = 0;
  virtual void CoveredSpan(int x, int y, int count, const uint8_t* coverage) = 0;

 protected:
  ~SpanSink() = default;
};

// Fills the path, or strokes it when the width is positive. No span leaves `clip`.
void Rasterize(const Path& path, float strokeWidth, const Transform& transform, const Rect& clip, SpanSink& sink);

// The coverage of an area, kept in memory. Its bounds are empty when memory is short.
class CoverageMask final : public SpanSink {
 public:
  explicit CoverageMask(const Rect& bounds);

  const Rect& Bounds() const { return bounds_; }
  uint8_t* At(int x, int y) const {
    return buffer_.data() + static_cast<size_t>(y - bounds_.top) * bounds_.Width() + (x - bounds_.left);
  }

  void EvenSpan(int x, int y, int count, uint8_t coverage) override;
  void CoveredSpan(int x, int y, int count, const uint8_t* coverage) override;

  // The coverage spreads by the radius. With `outerOnly`, what was covered before is taken out again.
  void Blur(int radius, bool outerOnly);
  // `other` must contain these bounds.
  void Intersect(const CoverageMask& other);

 private:
  Rect bounds_;
  Buffer buffer_;
};

// The spans of a shape as the rasteriser gave them, to be given again, in part.
class SpanRecording final : public SpanSink {
 public:
  void EvenSpan(int x, int y, int count, uint8_t coverage) override;
  void CoveredSpan(int x, int y, int count, const uint8_t* coverage) override;

  // Gives the spans as Rasterize would have given them with this clip.
  void Replay(const Rect& clip, SpanSink& sink) const;

 private:
  struct Span {
    int x;
    int y;
    int count;
    bool even;
    size_t coverage;  // where its coverage starts in `coverage_`
  };

  std::vector<Span> spans_;
  std::vector<uint8_t> coverage_;
};

}  // namespace orvo
