// Anti-aliased drawing into a bitmap: just the operations that the toolkit uses, so that the graphics library behind
// them can change.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "gui/canvas/bitmap.h"
#include "gui/canvas/font.h"
#include "gui/canvas/path.h"
#include "gui/canvas/rasterizer.h"

namespace orvo {

class SpanPainter;

// A path with its coverage under a transform, kept to be drawn again without rasterising it again.
struct KeptPath {
  Path path;
  float strokeWidth = 0;  // 0 fills it
  Transform transform;
  SpanRecording spans;
};

enum class BlurStyle {
  Normal = 0,  // the shape, softened
  Outer = 2,   // only what spreads beyond the shape
};

// Runs from `inner` at the centre to `outer` at the radius and beyond.
struct RadialGradient {
  PointF centre;
  float radius = 1;
  Color inner = 0;
  Color outer = 0;
};

// How a shape or a text is drawn.
struct Paint {
  Color color = kOpaqueBlack;
  float strokeWidth = 0;  // 0 fills the shape
  int blurRadius = 0;
  BlurStyle blurStyle = BlurStyle::Normal;
  const RadialGradient* gradient = nullptr;  // takes the place of the colour

  static constexpr Paint Fill(Color color) { return {.color = color}; }
  static constexpr Paint Stroke(Color color, float width) { return {.color = color, .strokeWidth = width}; }

  constexpr bool IsInvisible() const { return AlphaOf(color) == 0 && !gradient; }
};

// How a bitmap is drawn.
struct BitmapPaint {
  uint8_t alpha = kOpaqueAlpha;
  const ColorMatrix* colorMatrix = nullptr;
};

class Canvas {
 public:
  explicit Canvas(Bitmap& target) : Canvas(target, target.Width(), target.Height()) {}
  // An empty `target` gets its pixels with the first operation that draws something, if memory allows.
  Canvas(Bitmap& target, int width, int height);
  ~Canvas();

  // The transform and the clip.
  void Save();
  void Restore();
  void Translate(float x, float y);
  void Scale(float x, float y);
  void Rotate(float degrees, PointF centre);
  void ClipRect(const RectF& rect);
  void ClipPath(const Path& path);

  // Replaces the pixels inside the clip rectangle, where every other operation blends.
  void Clear(Color color = 0);
  void DrawColor(Color color);

  void DrawRect(const RectF& rect, const Paint& paint);
  // A radius of 0 or less gives square corners.
  void DrawRoundRect(const RectF& rect, float radius, const Paint& paint);
  void DrawLine(PointF from, PointF to, const Paint& paint);
  void DrawPath(const Path& path, const Paint& paint);
  // Under the transform of this canvas, for DrawKeptPath.
  KeptPath KeepPath(Path path, float strokeWidth) const;
  // Draws as DrawPath would with the kept width and without blur. Under another transform the path is kept anew.
  void DrawKeptPath(KeptPath& kept, Paint paint);

  void DrawBitmap(const Bitmap& bitmap, int x, int y, const BitmapPaint& paint = {});
  // Stretches the whole bitmap, or its part `source`, over `destination`.
  void DrawBitmap(const Bitmap& bitmap, const RectF& destination, const BitmapPaint& paint = {});
  void DrawBitmap(const Bitmap& bitmap, const Rect& source, const RectF& destination, const BitmapPaint& paint = {});

  // One line, from the left end of its baseline.
  void DrawText(std::u16string_view text, PointF origin, const TextFont& font, const Paint& paint);
  // One glyph, with the pen at `origin`.
  void DrawGlyph(const Glyph& glyph, PointF origin, const Paint& paint);

  // Holds every pixel that this canvas has touched.
  const Rect& DrawnBounds() const { return drawn_; }

  // Says that the target is transparent inside the clip, as an erased cache is: a bitmap drawn where nothing has been
  // drawn yet is then copied.
  void AssumeBlank() { blank_ = true; }
  // Whether the whole target is still transparent and drawn on unmoved and unclipped: then a picture drawn elsewhere in
  // the same way and drawn here gives the very pixels that drawing its parts here would.
  bool IsBlankAndWhole() const;

 private:
  struct State {
    Transform transform;
    Rect clip;
    const CoverageMask* clipMask = nullptr;  // for a clip that is no rectangle
    size_t maskCount = 0;
  };

  // Cuts `area` to the clip and gets the target ready for it; empty when there is nothing to draw.
  Rect Claim(const Rect& area);
  SpanPainter Painter(const Paint& paint);
  void FillArea(const Rect& area, const Paint& paint);
  void DrawUnscaled(const Bitmap& bitmap, const Rect& source, Point shift, const BitmapPaint& paint);
  void DrawSampled(const Bitmap& bitmap, const Rect& source, const Transform& toTarget, const BitmapPaint& paint);

  Bitmap& target_;
  Rect bounds_;
  Rect drawn_;
  bool blank_ = false;
  State state_;
  std::vector<State> saved_;
  std::vector<std::unique_ptr<CoverageMask>> masks_;
};

// Restores the canvas when it goes out of scope.
class CanvasSaver {
 public:
  explicit CanvasSaver(Canvas& canvas) : canvas_(canvas) { canvas_.Save(); }
  ~CanvasSaver() { canvas_.Restore(); }
  CanvasSaver(const CanvasSaver&) = delete;
  CanvasSaver& operator=(const CanvasSaver&) = delete;

 private:
  Canvas& canvas_;
};

}  // namespace orvo
