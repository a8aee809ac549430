// Pictures on a screen that is wider than 4:3: they keep their proportions, unless they are meant to fill their box.
#include <algorithm>

#include "generated/image_ids.h"
#include "gui/images/image_cache.h"
#include "gui/view/image_ref.h"
#include "gui/view/screen_metrics.h"
#include "tests/host/support/toolkit.h"

namespace orvo {
namespace {

// 16:9, so that a layout unit is 0.5 pixels across and 0.375 down.
constexpr uint32_t kWideWidth = 512;
constexpr uint32_t kWideHeight = 288;
constexpr float kAcross = 0.5F;
constexpr float kDown = 0.375F;
constexpr int kMargin = 8;
// Scaling blurs the edges of what is drawn.
constexpr int kEdgeTolerance = 2;

const Bitmap& Picture(ImageId id) { return GetImageByIdOrFile(kImagePackageGuid, static_cast<uint16_t>(id)); }

// The smallest box around the picture's pixels that are not transparent.
Rect ContentOf(const Bitmap& picture) {
  Rect content{picture.Width(), picture.Height(), 0, 0};
  for (int y = 0; y < picture.Height(); ++y) {
    for (int x = 0; x < picture.Width(); ++x) {
      if (AlphaOf(picture.Row(y)[x]) == 0) continue;
      content = {std::min(content.left, x), std::min(content.top, y), std::max(content.right, x + 1),
                 std::max(content.bottom, y + 1)};
    }
  }
  return content;
}

// Where the content lands when the picture is drawn at these scales from `origin`.
Rect Scaled(const Rect& content, Point origin, float across, float down) {
  const auto at = [](int start, int length, float scale) { return start + static_cast<int>(length * scale + 0.5F); };
  return {at(origin.x, content.left, across), at(origin.y, content.top, down), at(origin.x, content.right, across),
          at(origin.y, content.bottom, down)};
}

void ExpectNear(const Rect& drawn, const Rect& expected) {
  EXPECT_NEAR(drawn.left, expected.left, kEdgeTolerance);
  EXPECT_NEAR(drawn.top, expected.top, kEdgeTolerance);
  EXPECT_NEAR(drawn.right, expected.right, kEdgeTolerance);
  EXPECT_NEAR(drawn.bottom, expected.bottom, kEdgeTolerance);
}

class PictureShapeTest : public ToolkitTest {
 protected:
  PictureShapeTest() : ToolkitTest(kWideWidth, kWideHeight) { MoveTo({kWideWidth - 1, kWideHeight - 1}); }

  // Shows the picture in a box of its own layout size, scaled to the screen; gives the box of the pixels it drew.
  static Rect Show(ImageId id) {
    CViewNode* node = Top()->AddNode();
    node->SetPosition(kMargin, kMargin);
    node->SetSize(ScaleX(Picture(id).Width()), ScaleY(Picture(id).Height()));
    node->ShowImage(id);
    Settle();
    // The pointer's tip is in the last column and row.
    Rect drawn{kWideWidth, kWideHeight, 0, 0};
    for (int y = 0; y + 1 < static_cast<int>(kWideHeight); ++y) {
      for (int x = 0; x + 1 < static_cast<int>(kWideWidth); ++x) {
        if (ColorAt(x, y) == 0) continue;
        drawn = {std::min(drawn.left, x), std::min(drawn.top, y), std::max(drawn.right, x + 1),
                 std::max(drawn.bottom, y + 1)};
      }
    }
    node->Remove();
    Settle();
    return drawn;
  }
};

TEST_F(PictureShapeTest, AnIconKeepsItsProportionsInTheMiddleOfItsBox) {
  for (const ImageId id : {ImageId::FrontSetup, ImageId::CoolerDrawing, ImageId::BrandLogo}) {
    const Bitmap& picture = Picture(id);
    const int boxWidth = ScaleX(picture.Width());
    const int drawnWidth = static_cast<int>(picture.Width() * kDown + 0.5F);
    const Point origin{kMargin + (boxWidth - drawnWidth) / 2, kMargin};
    SCOPED_TRACE(static_cast<int>(id));
    ExpectNear(Show(id), Scaled(ContentOf(picture), origin, kDown, kDown));
  }
}

TEST_F(PictureShapeTest, AGridASwitchOrATrackFillsItsBox) {
  for (const ImageId id : {ImageId::FanGrid, ImageId::ToggleOn, ImageId::FanProfileTrack}) {
    SCOPED_TRACE(static_cast<int>(id));
    ExpectNear(Show(id), Scaled(ContentOf(Picture(id)), {kMargin, kMargin}, kAcross, kDown));
  }
}

}  // namespace
}  // namespace orvo
