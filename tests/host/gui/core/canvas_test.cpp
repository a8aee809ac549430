// The canvas, pixel by pixel.
#include "gui/canvas/canvas.h"

#include <gtest/gtest.h>
#include <png.h>

#include <random>

#include "gui/canvas/blend.h"
#include "gui/canvas/blurred_shapes.h"
#include "gui/canvas/box_blur.h"
#include "gui/canvas/png_decoder.h"

namespace orvo {
namespace {

constexpr Color kRed = 0xFFFF0000;
constexpr Color kBlue = 0xFF0000FF;

class CanvasTest : public testing::Test {
 protected:
  Pixel At(int x, int y) const { return bitmap.Row(y)[x]; }
  int Count(Pixel pixel) const { return std::count(bitmap.Pixels().begin(), bitmap.Pixels().end(), pixel); }

  Bitmap bitmap = Bitmap::Create(64, 64);
  Canvas canvas{bitmap};
};

// Half of the rows take their pixels from two colours, in runs, as plain areas do: the loops take the result of four
// pixels for the next four when they are the same, which must not happen when only the source or the target is.
TEST(Blend, TheVectorLoopsAgreeWithTheScalarOne) {
  std::mt19937 random(1);
  const auto pixel = [&] {
    const uint8_t alphas[] = {0, 255, 255, static_cast<uint8_t>(random())};
    return Premultiply(WithAlpha(random(), alphas[random() % 4]));
  };
  for (int round = 0; round < 4000; ++round) {
    const bool plain = round % 4 >= 2;
    std::vector<Pixel> source(1 + random() % (plain ? 40 : 13)), target(source.size());
    const Pixel colours[] = {pixel(), pixel()};
    const auto fill = [&](std::vector<Pixel>& pixels) {
      if (!plain) return std::generate(pixels.begin(), pixels.end(), pixel);
      Pixel colour = colours[0];
      for (Pixel& each : pixels) {
        if (random() % 5 == 0) colour = colours[random() % 2];
        each = colour;
      }
    };
    fill(source);
    fill(target);
    const uint8_t alpha = round % 2 ? 255 : random();
    std::vector<Pixel> layered = target, tinted = target;
    BlendRow(layered.data(), source.size(), source.data(), alpha);
    BlendSolidRow(tinted.data(), source.size(), source[0]);
    for (size_t i = 0; i < source.size(); ++i) {
      ASSERT_EQ(layered[i], BlendPixel(ScalePixel(source[i], alpha), target[i]));
      ASSERT_EQ(tinted[i], BlendPixel(source[0], target[i]));
    }
  }
}

TEST_F(CanvasTest, RectanglesAreSharpOnWholePixelsAndSoftBetween) {
  canvas.DrawRect({2.5f, 2.5f, 11.5f, 11.5f}, Paint::Stroke(0x80FFFFFF, 1));
  EXPECT_EQ(Count(0x80808080), 36);
  EXPECT_EQ(canvas.DrawnBounds(), (Rect{2, 2, 12, 12}));

  canvas.DrawRect({20.5f, 20, 30, 30}, Paint::Fill(kRed));
  EXPECT_NEAR(AlphaOf(At(20, 25)), 128, 1);
  canvas.DrawRoundRect({40, 40, 60, 60}, 8, Paint::Fill(kBlue));
  EXPECT_EQ(At(40, 40), 0u);
  EXPECT_EQ(At(40, 50), kBlue);
}

TEST_F(CanvasTest, ClipsAndTransformsEndWithRestore) {
  Path triangle;
  for (const PointF corner : {PointF{0, 0}, {40, 0}, {0, 40}}) triangle.LineTo(corner);
  {
    CanvasSaver saver(canvas);
    canvas.ClipPath(triangle);
    canvas.ClipRect({5, 0, 64, 64});
    canvas.DrawColor(kRed);
  }
  EXPECT_EQ(At(10, 10), kRed);
  EXPECT_EQ(At(4, 10) | At(30, 30), 0u);

  canvas.Rotate(90, {50, 50});
  canvas.Scale(2, 2);
  canvas.DrawRect({25, 25, 30, 26}, Paint::Fill(kBlue));
  EXPECT_EQ(Count(kBlue), 20);
  EXPECT_EQ(At(48, 59), kBlue);
}

TEST_F(CanvasTest, ShapesFarOutsideAreCutOff) {
  canvas.DrawLine({-1e6f, 10}, {1e6f, 10}, Paint::Stroke(kRed, 2));
  canvas.DrawRoundRect({-5000, 32, 5000, 5000}, 9, {.color = kBlue, .blurRadius = 3});
  EXPECT_EQ(Count(kRed), 128);
  EXPECT_EQ(At(0, 63), kBlue);
}

TEST_F(CanvasTest, AnOuterBlurLeavesTheShapeItself) {
  canvas.DrawRect({20, 20, 44, 44}, {.color = kRed, .blurRadius = 8, .blurStyle = BlurStyle::Outer});
  EXPECT_EQ(At(21, 32) | At(10, 32), 0u);
  EXPECT_GT(AlphaOf(At(19, 32)), AlphaOf(At(15, 32)));
  EXPECT_GT(AlphaOf(At(15, 32)), 0);
}

// Shadows as widgets draw them: the same shapes again, moved, under another clip, and in a scaled canvas. With
// `forget`, each is blurred afresh.
void DrawShadows(Bitmap& bitmap, bool forget) {
  Canvas canvas(bitmap);
  const auto draw = [&](const RectF& box, float radius, const Paint& paint) {
    if (forget) ResetBlurredShapesState();
    canvas.DrawRoundRect(box, radius, paint);
  };
  const Paint shadow{.color = 0x80000000, .blurRadius = 6, .blurStyle = BlurStyle::Outer};
  for (int round = 0; round < 2; ++round) {
    draw({10, 10, 50, 30}, 4, shadow);
    draw({10, 10, 50, 30}, 4, {.color = kRed, .blurRadius = 6});
    draw({10, 40, 50, 60}, 4, shadow);
    draw({10, 40, 50, 60}, 5, shadow);
    draw({10, 40, 50, 60}, 5, {.color = kBlue, .strokeWidth = 2, .blurRadius = 3});
    CanvasSaver saver(canvas);
    canvas.ClipRect({0, 0, 30, 64});
    draw({10, 10, 50, 30}, 4, shadow);
    canvas.Scale(0.5f, 0.5f);
    draw({10, 10, 50, 30}, 4, shadow);
  }
}

TEST(BlurredShapes, AKeptShapeDrawsTheSamePixelsAsOneBlurredAfresh) {
  Bitmap fresh = Bitmap::Create(64, 64), first = Bitmap::Create(64, 64), again = Bitmap::Create(64, 64);
  DrawShadows(fresh, true);
  ResetBlurredShapesState();
  DrawShadows(first, false);
  DrawShadows(again, false);  // Every shape from the kept ones.
  EXPECT_TRUE(std::ranges::equal(first.Pixels(), fresh.Pixels()));
  EXPECT_TRUE(std::ranges::equal(again.Pixels(), fresh.Pixels()));
  EXPECT_GT(std::ranges::count_if(fresh.Pixels(), [](Pixel pixel) { return AlphaOf(pixel) != 0; }), 1000);
}

// A kept path draws what DrawPath draws, through any clip and onto what lies below, and is kept anew under another
// transform.
TEST(Canvas, AKeptPathDrawsThePixelsOfThePathDrawnAfresh) {
  Path line;
  for (const PointF point : {PointF{3.5f, 60}, {20.25f, 8}, {40, 40.5f}, {62, 5}}) line.LineTo(point);
  const Path blob = Path::RoundedRectangle({6.5f, 10.25f, 50, 44}, 9);
  const auto draw = [&](bool kept, const Rect& clip, PointF shift) {
    Bitmap bitmap = Bitmap::Create(64, 64);
    Canvas canvas(bitmap);
    canvas.DrawColor(0x80204060);
    canvas.ClipRect(clip);
    KeptPath keptBlob = canvas.KeepPath(blob, 0), keptLine = canvas.KeepPath(line, 2);
    canvas.Translate(shift.x, shift.y);
    for (int round = 0; round < 2; ++round) {
      if (kept) {
        canvas.DrawKeptPath(keptBlob, Paint::Fill(0x80FF0000));
        canvas.DrawKeptPath(keptLine, Paint::Stroke(kOpaqueWhite, 2));
      } else {
        canvas.DrawPath(blob, Paint::Fill(0x80FF0000));
        canvas.DrawPath(line, Paint::Stroke(kOpaqueWhite, 2));
      }
    }
    return bitmap;
  };
  for (const Rect& clip : {Rect{0, 0, 64, 64}, {10, 5, 30, 50}, {0, 30, 64, 31}, {40, 0, 64, 20}}) {
    for (const PointF shift : {PointF{0, 0}, {1.5f, -2}}) {
      const Bitmap fresh = draw(false, clip, shift), kept = draw(true, clip, shift);
      EXPECT_TRUE(std::ranges::equal(kept.Pixels(), fresh.Pixels())) << clip.left << "," << clip.top << " " << shift.x;
      EXPECT_GT(std::ranges::count_if(fresh.Pixels(), [](Pixel pixel) { return AlphaOf(pixel) == kOpaqueAlpha; }), 0);
    }
  }
}

TEST_F(CanvasTest, GradientsRunOutwards) {
  const RadialGradient gradient{{10.5f, 10.5f}, 20, kRed, kBlue};
  canvas.DrawRect(bitmap.Bounds(), {.gradient = &gradient});
  EXPECT_EQ(At(10, 10), kRed);
  EXPECT_EQ(At(20, 10), 0xFF80007Fu);
  EXPECT_EQ(At(60, 60), kBlue);
}

TEST_F(CanvasTest, BitmapsAreStretchedFadedAndRecoloured) {
  Bitmap pair = Bitmap::Create(2, 1);
  pair.Row(0)[0] = kRed;
  pair.Row(0)[1] = kBlue;
  canvas.DrawBitmap(pair, RectF{0, 0, 40, 10});
  EXPECT_EQ(At(0, 0), kRed);
  EXPECT_EQ(At(39, 9), kBlue);
  EXPECT_EQ(At(40, 9), 0u);

  const ColorMatrix redToGreen = {0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0};
  canvas.DrawBitmap(pair, 63, 63, {.alpha = 128, .colorMatrix = &redToGreen});
  EXPECT_EQ(At(63, 63), 0x80008000u);
}

// Into a canvas that is known to be transparent a picture is copied where nothing has been drawn yet, and blended over
// what has: either way the pixels must be those of blending it into the same canvas without that knowledge.
TEST(Canvas, APictureOverABlankCanvasGivesThePixelsOfABlend) {
  std::mt19937 random(2);
  Bitmap picture = Bitmap::Create(23, 9);
  for (Pixel& pixel : picture.Pixels()) {
    const uint8_t alphas[] = {0, 255, static_cast<uint8_t>(random())};
    pixel = Premultiply(WithAlpha(random(), alphas[random() % 3]));
  }
  const auto draw = [&](bool blank) {
    Bitmap target = Bitmap::Create(64, 32);
    Canvas canvas(target);
    if (blank) canvas.AssumeBlank();
    canvas.DrawBitmap(picture, 1, 1);
    canvas.DrawRect({30, 0, 50, 20}, Paint::Fill(0x80FF8000));
    canvas.DrawBitmap(picture, 35, 5);                   // over the rectangle
    canvas.DrawBitmap(picture, 10, 4);                   // over the first picture
    canvas.DrawBitmap(picture, 40, 20, {.alpha = 100});  // faded
    return std::vector<Pixel>(target.Pixels().begin(), target.Pixels().end());
  };
  EXPECT_EQ(draw(true), draw(false));
}

TEST_F(CanvasTest, TheBackdropBlurSpreadsAPixelOver21By21) {
  bitmap.Row(30)[30] = kOpaqueWhite;
  canvas.DrawRect({29, 29, 32, 32}, Paint::Fill(kOpaqueWhite));
  BlurScreenBitmap(bitmap);
  EXPECT_EQ(At(30, 30), 0xFF050505u);
  EXPECT_NE(At(41, 30), kOpaqueBlack);
  EXPECT_EQ(At(42, 30), kOpaqueBlack);
}

TEST(Canvas, TakesMemoryOnlyWhenSomethingIsDrawn) {
  Bitmap lazy;
  Canvas canvas(lazy, 100, 100);
  canvas.DrawRect({0, 0, 50, 50}, Paint::Fill(0x00FFFFFF));
  canvas.DrawRect({200, 0, 250, 50}, Paint::Fill(kRed));
  EXPECT_TRUE(lazy.IsEmpty());
  canvas.DrawColor(kRed);
  EXPECT_EQ(lazy.Row(99)[99], kRed);
}

Bytes EncodePng(uint32_t format, const Bytes& twoPixels) {
  png_image image{.version = PNG_IMAGE_VERSION, .width = 2, .height = 1, .format = format};
  Bytes file(1024);
  size_t size = file.size();
  png_image_write_to_memory(&image, file.data(), &size, 0, twoPixels.data(), 0, nullptr);
  file.resize(size);
  return file;
}

TEST(Png, DecodesToPremultipliedPixelsOrToNothing) {
  const Bytes file = EncodePng(PNG_FORMAT_RGBA, {255, 0, 0, 255, 0, 255, 0, 128});
  const Bitmap colour = DecodePng(file);
  ASSERT_EQ(colour.Width(), 2);
  EXPECT_EQ(colour.Row(0)[0], kRed);
  EXPECT_EQ(colour.Row(0)[1], 0x80008000u);
  EXPECT_FALSE(colour.IsOpaque());

  const Bitmap grey = DecodePng(EncodePng(PNG_FORMAT_GRAY, {0x11, 0x22}));
  EXPECT_EQ(grey.Row(0)[1], 0xFF222222u);
  EXPECT_TRUE(grey.IsOpaque());

  for (size_t size = 0; size < file.size() - 20; ++size)
    EXPECT_TRUE(DecodePng(ByteSpan(file).first(size)).IsEmpty()) << size;
}

}  // namespace
}  // namespace orvo
