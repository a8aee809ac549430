// The canvas state, and its shapes and text. Whatever falls on whole pixels bypasses the rasteriser.
#include "gui/canvas/canvas.h"

#include <optional>

#include "gui/canvas/blend.h"
#include "gui/canvas/blurred_shapes.h"
#include "gui/canvas/span_painter.h"

namespace orvo {
namespace {

// The pixels of the mapped rectangle, when it consists of whole ones.
std::optional<Rect> WholePixels(const Transform& transform, const RectF& rect) {
  // Under a rotation the mapped rectangle is only a bounding box, which says nothing about whole
  // pixels.
  if (!transform.KeepsAxes()) return std::nullopt;
  const RectF mapped = transform.Map(rect);
  const Rect pixels = mapped.Rounded();
  // An exact comparison: edges at 10 and 20 pass, while an edge at 10.5 changes when rounded and
  // sends the caller to the rasteriser.
  return RectF(pixels) == mapped ? std::optional(pixels) : std::nullopt;
}

// The glyph in the paint's colour, with room for its blur.
Bitmap ColorGlyph(const Glyph& glyph, const Paint& paint, int margin) {
  // The glyph sits at 0, 0 and the margin reaches into negative coordinates, so the mask's first
  // byte is the one at -margin, -margin.
  CoverageMask mask(Rect::At(0, 0, glyph.width, glyph.height).Grown(margin));
  const Rect& bounds = mask.Bounds();
  Bitmap bitmap = Bitmap::Create(bounds.Width(), bounds.Height());
  if (bitmap.IsEmpty()) return bitmap;
  for (int y = 0; y < glyph.height; ++y) mask.CoveredSpan(0, y, glyph.width, glyph.coverage + y * glyph.width);
  mask.Blur(paint.blurRadius, paint.blurStyle == BlurStyle::Outer);
  // Bitmap and mask have the same size and hold their rows without gaps, so all rows are blended
  // as a single long one.
  BlendCoveredRow(bitmap.Row(0), bounds.Width() * bounds.Height(), Premultiply(paint.color), mask.At(-margin, -margin));
  return bitmap;
}

}  // namespace

Canvas::Canvas(Bitmap& target, int width, int height) : target_(target), bounds_{0, 0, width, height} {
  // An empty target has no bounds to cut to yet; Claim later gives it the size of bounds_.
  state_.clip = target.IsEmpty() ? bounds_ : bounds_.Intersection(target.Bounds());
}

Canvas::~Canvas() = default;

bool Canvas::IsBlankAndWhole() const {
  const Transform& transform = state_.transform;
  return blank_ && drawn_.IsEmpty() && state_.clip == bounds_ && !state_.clipMask && transform.IsTranslation() &&
         transform.dx == 0 && transform.dy == 0;
}

void Canvas::Save() { saved_.push_back(state_); }

void Canvas::Restore() {
  if (saved_.empty()) return;
  state_ = saved_.back();
  saved_.pop_back();
  // The restored state says how many masks existed when it was saved; those made since are freed.
  // This has to follow the assignment to state_, which until then may point at one of them.
  masks_.resize(state_.maskCount);
}

// Multiplying on the right makes the newest step act first on a point: after Translate(10, 0) and
// Scale(2, 2), x = 3 lands on 3 * 2 + 10 = 16.
void Canvas::Translate(float x, float y) { state_.transform = state_.transform * Transform::Translation(x, y); }

void Canvas::Scale(float x, float y) { state_.transform = state_.transform * Transform::Scaling(x, y); }

void Canvas::Rotate(float degrees, PointF centre) {
  state_.transform = state_.transform * Transform::Rotation(degrees, centre);
}

void Canvas::ClipRect(const RectF& rect) {
  if (!state_.transform.KeepsAxes()) return ClipPath(Path::Rectangle(rect));
  // The edges snap to whole pixels, so this clip needs no mask. An existing mask stays in force,
  // and Claim cuts to the smaller rectangle.
  state_.clip = state_.clip.Intersection(state_.transform.Map(rect).Rounded());
}

void Canvas::ClipPath(const Path& path) {
  auto mask = std::make_unique<CoverageMask>(state_.clip.Intersection(state_.transform.Map(path.Bounds()).Enclosing()));
  // Taken from the mask rather than from the wanted area, so that the clip never reaches beyond
  // the coverage that is there. With an empty clip Claim refuses every drawing, and the previous
  // mask can stay as it is.
  state_.clip = mask->Bounds();
  if (state_.clip.IsEmpty()) return;
  Rasterize(path, 0, state_.transform, state_.clip, *mask);
  // The new mask takes in the old one, so painting has to consult just one. The old one stays in
  // masks_, since saved states may still point at it.
  if (state_.clipMask) mask->Intersect(*state_.clipMask);
  state_.clipMask = mask.get();
  masks_.push_back(std::move(mask));
  state_.maskCount = masks_.size();
}

// Every drawing passes through here before it touches a pixel. The clip comes first, so that a
// drawing wholly outside it neither allocates the target nor enlarges drawn_. As drawn_ is one
// box, claims in two opposite corners make everything between them count as drawn.
Rect Canvas::Claim(const Rect& area) {
  const Rect claimed = area.Intersection(state_.clip);
  if (claimed.IsEmpty()) return {};
  if (target_.IsEmpty()) target_ = Bitmap::Create(bounds_.Width(), bounds_.Height());
  if (target_.IsEmpty()) return {};
  drawn_ = drawn_.Union(claimed);
  return claimed;
}

SpanPainter Canvas::Painter(const Paint& paint) { return {target_, state_.clipMask, paint, state_.transform}; }

void Canvas::Clear(Color color) {
  // The area is in target pixels: the transform has no part in it, and neither has a clip mask.
  const Rect area = Claim(bounds_);
  for (int y = area.top; y < area.bottom; ++y) FillRow(target_.Row(y) + area.left, area.Width(), Premultiply(color));
}

void Canvas::DrawColor(Color color) { FillArea(bounds_, Paint::Fill(color)); }

void Canvas::FillArea(const Rect& wanted, const Paint& paint) {
  // Tested before Claim, so that an invisible paint leaves the target unallocated and drawn_
  // unchanged.
  if (paint.IsInvisible()) return;
  const Rect area = Claim(wanted);
  SpanPainter painter = Painter(paint);
  for (int y = area.top; y < area.bottom; ++y) painter.EvenSpan(area.left, y, area.Width(), kOpaqueAlpha);
}

void Canvas::DrawRect(const RectF& rect, const Paint& paint) {
  if (rect.Width() < 0 || rect.Height() < 0) return;
  // The stroke lies half on each side of the edge. Edges at 10 and 20 with a width of 2 give an
  // outer rectangle from 9 to 21 and a hole from 11 to 19, all whole pixels; a width of 1 gives
  // 9.5 and goes to DrawPath.
  const float reach = paint.strokeWidth / 2;
  const RectF hole = rect.Grown(-reach);
  const std::optional<Rect> outer = WholePixels(state_.transform, rect.Grown(reach));
  if (!outer || paint.blurRadius > 0) return DrawPath(Path::Rectangle(rect), paint);
  // Without a stroke, or with one so wide that its sides meet, the outer rectangle is filled
  // whole.
  if (reach <= 0 || hole.Width() <= 0 || hole.Height() <= 0) return FillArea(*outer, paint);

  const std::optional<Rect> inner = WholePixels(state_.transform, hole);
  if (!inner) return DrawPath(Path::Rectangle(rect), paint);
  for (const Rect& strip : FrameBetween(*outer, *inner)) FillArea(strip, paint);
}

void Canvas::DrawRoundRect(const RectF& rect, float radius, const Paint& paint) {
  if (radius <= 0 || rect.Width() <= 0 || rect.Height() <= 0) return DrawRect(rect, paint);
  DrawPath(Path::RoundedRectangle(rect, radius), paint);
}

void Canvas::DrawLine(PointF from, PointF to, const Paint& paint) {
  Path line;
  line.MoveTo(from);
  line.LineTo(to);
  Paint stroke = paint;
  // A width of 0 would mean filling, and a single line encloses nothing to fill.
  if (stroke.strokeWidth <= 0) stroke.strokeWidth = 1;
  DrawPath(line, stroke);
}

void Canvas::DrawPath(const Path& path, const Paint& paint) {
  if (paint.IsInvisible()) return;
  const int blur = std::max(paint.blurRadius, 0);
  // The blur is added after mapping, so its radius counts target pixels and does not grow with the
  // transform's scale.
  const Rect area = Claim(state_.transform.Map(path.Bounds(paint.strokeWidth)).Enclosing().Grown(blur));
  if (area.IsEmpty()) return;
  SpanPainter painter = Painter(paint);
  if (blur == 0) return Rasterize(path, paint.strokeWidth, state_.transform, area, painter);

  // What lies just outside the area blurs into it.
  const CoverageMask& mask = BlurredCoverage(path, paint.strokeWidth, state_.transform, area.Grown(blur), blur,
                                             paint.blurStyle == BlurStyle::Outer);
  if (mask.Bounds().IsEmpty()) return;
  for (int y = area.top; y < area.bottom; ++y) painter.CoveredSpan(area.left, y, area.Width(), mask.At(area.left, y));
}

KeptPath Canvas::KeepPath(Path path, float strokeWidth) const {
  KeptPath kept{std::move(path), strokeWidth, state_.transform, {}};
  // Not cut to the clip: the recording must serve later drawings under other clips, which
  // DrawKeptPath applies when it replays the spans.
  const Rect area = state_.transform.Map(kept.path.Bounds(strokeWidth)).Enclosing();
  if (!area.IsEmpty()) Rasterize(kept.path, strokeWidth, kept.transform, area, kept.spans);
  return kept;
}

void Canvas::DrawKeptPath(KeptPath& kept, Paint paint) {
  if (paint.IsInvisible()) return;
  // Any difference counts, even a plain shift, because the spans are recorded in target pixels.
  if (kept.transform != state_.transform) kept = KeepPath(std::move(kept.path), kept.strokeWidth);
  paint.strokeWidth = kept.strokeWidth;
  paint.blurRadius = 0;
  const Rect area = Claim(state_.transform.Map(kept.path.Bounds(paint.strokeWidth)).Enclosing());
  if (area.IsEmpty()) return;
  SpanPainter painter = Painter(paint);
  kept.spans.Replay(area, painter);
}

void Canvas::DrawText(std::u16string_view text, PointF origin, const TextFont& font, const Paint& paint) {
  for (GlyphPen pen(font); !text.empty();) {
    // TakeCodePoint shortens the text, which is what ends the loop. The pen must advance before
    // GlyphX is read for this glyph.
    const Glyph& glyph = pen.Advance(TakeCodePoint(text));
    DrawGlyph(glyph, {origin.x + static_cast<float>(pen.GlyphX()), origin.y}, paint);
  }
}

void Canvas::DrawGlyph(const Glyph& glyph, PointF origin, const Paint& paint) {
  if (glyph.width == 0 || paint.IsInvisible()) return;
  const Transform& transform = state_.transform;
  // Glyph coverage fits the pixel grid only when it is merely shifted. Otherwise the glyph becomes
  // a coloured bitmap, and DrawBitmap applies the transform; that is why dx and dy are added below
  // but not here.
  if (paint.blurRadius > 0 || !transform.IsTranslation()) {
    const int margin = std::max(paint.blurRadius, 0);
    return DrawBitmap(ColorGlyph(glyph, paint, margin), RoundToPixel(origin.x) + glyph.left - margin,
                      RoundToPixel(origin.y) + glyph.top - margin);
  }

  const Rect place = Rect::At(RoundToPixel(origin.x + transform.dx) + glyph.left,
                              RoundToPixel(origin.y + transform.dy) + glyph.top, glyph.width, glyph.height);
  const Rect area = Claim(place);
  SpanPainter painter = Painter(paint);
  for (int y = area.top; y < area.bottom; ++y) {
    // The clip may have cut the area: with the glyph at column 10 and the area starting at 13,
    // reading starts 3 bytes into the row.
    const uint8_t* row = glyph.coverage + (y - place.top) * glyph.width;
    painter.CoveredSpan(area.left, y, area.Width(), row + (area.left - place.left));
  }
}

}  // namespace orvo
