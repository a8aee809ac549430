/*
 * Keeps blurred coverage masks in a small cache, so that drawing an unchanged shape again costs a
 * comparison in place of rasterising and blurring. BlurredCoverage looks for an entry whose whole
 * key matches; on a miss it rasterises, blurs, evicts through MakeRoom and appends the new entry.
 * The cache hangs off one global pointer, made on first use and deleted by the reset, and a
 * running counter stamps each use to give the eviction order.
 */
#include "gui/canvas/blurred_shapes.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "base/state_reset.h"

namespace orvo {
namespace {

// Enough for the shadows of a page's widgets, whose equal sizes share their shapes.
constexpr size_t kMostShapes = 48;
constexpr size_t kMostBytes = 1024 * 1024;

struct Shape {
  std::vector<Path::Step> steps;
  float strokeWidth = 0;
  Transform transform;
  Rect bounds;
  int radius = 0;
  bool outerOnly = false;
  // Held by pointer, so that a mask stays where it is when the vector moves its shapes.
  std::unique_ptr<CoverageMask> coverage;
  uint64_t lastUse = 0;
};

struct Kept {
  std::vector<Shape> shapes;
  uint64_t uses = 0;
};

Kept* kept = nullptr;

// Compared exactly, without tolerance: a shift by a fraction of a pixel already changes the
// coverage along the edges.
bool SameTransform(const Transform& a, const Transform& b) {
  return a.xx == b.xx && a.xy == b.xy && a.dx == b.dx && a.yx == b.yx && a.yy == b.yy && a.dy == b.dy;
}

bool SameSteps(std::span<const Path::Step> a, std::span<const Path::Step> b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const Path::Step& one, const Path::Step& other) {
    return one.verb == other.verb && one.point.x == other.point.x && one.point.y == other.point.y;
  });
}

size_t BytesOf(const Shape& shape) {
  const Rect& bounds = shape.coverage->Bounds();
  return static_cast<size_t>(bounds.Width()) * bounds.Height();
}

// Makes room for a shape of `bytes`, the least recently used going first.
void MakeRoom(std::vector<Shape>& shapes, size_t bytes) {
  // The sum is taken afresh after each eviction, until both limits hold with the new shape counted
  // in. A mask of 1200 x 1000 takes 1,200,000 bytes, more than the 1,048,576 allowed, so it
  // empties the cache and is then kept alone.
  for (;;) {
    size_t total = bytes;
    for (const Shape& shape : shapes) total += BytesOf(shape);
    if (shapes.empty() || (shapes.size() < kMostShapes && total <= kMostBytes)) return;
    shapes.erase(std::min_element(shapes.begin(), shapes.end(),
                                  [](const Shape& a, const Shape& b) { return a.lastUse < b.lastUse; }));
  }
}

}  // namespace

const CoverageMask& BlurredCoverage(const Path& path, float strokeWidth, const Transform& transform, const Rect& bounds,
                                    int radius, bool outerOnly) {
  if (!kept) kept = new Kept;
  for (Shape& shape : kept->shapes) {
    if (shape.bounds == bounds && shape.radius == radius && shape.outerOnly == outerOnly &&
        shape.strokeWidth == strokeWidth && SameTransform(shape.transform, transform) &&
        SameSteps(shape.steps, path.Steps())) {
      shape.lastUse = ++kept->uses;
      return *shape.coverage;
    }
  }
  auto coverage = std::make_unique<CoverageMask>(bounds);
  if (coverage->Bounds().IsEmpty()) {  // Memory is short; the next call tries again.
    // Static because the caller gets a reference, and not added to the shapes, so that the failure
    // is not remembered.
    static const CoverageMask kNone{Rect()};
    return kNone;
  }
  Rasterize(path, strokeWidth, transform, bounds, *coverage);
  coverage->Blur(radius, outerOnly);
  MakeRoom(kept->shapes, static_cast<size_t>(bounds.Width()) * bounds.Height());
  const std::span<const Path::Step> steps = path.Steps();
  kept->shapes.push_back({.steps = {steps.begin(), steps.end()},
                          .strokeWidth = strokeWidth,
                          .transform = transform,
                          .bounds = bounds,
                          .radius = radius,
                          .outerOnly = outerOnly,
                          .coverage = std::move(coverage),
                          .lastUse = ++kept->uses});
  return *kept->shapes.back().coverage;
}

// Ends the life of every kept mask, so no reference from BlurredCoverage may be used after it.
void ResetBlurredShapesState() {
  delete kept;
  kept = nullptr;
}

const StateReset kStateReset{StateLayer::Gui, StateLife::Visit, ResetBlurredShapesState,
                             [] { return kept == nullptr; }};

}  // namespace orvo
