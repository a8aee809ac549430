// The view tree, and how it reaches the screen.
#include <random>

#include "generated/image_ids.h"
#include "gui/canvas/blend.h"
#include "gui/view/compositor.h"
#include "gui/view/screen_surface.h"
#include "gui/view/tree_painter.h"
#include "tests/host/support/toolkit.h"

namespace orvo {
namespace {

class ViewTest : public ToolkitTest {
 protected:
  // Parks the pointer on the last pixel of the small screen, out of the way of the colours that
  // the tests read.
  ViewTest() : ToolkitTest(320, 240) { MoveTo({319, 239}); }

  // Bounds are relative to the parent. The default colour 0 has no alpha, so such a box paints no
  // background and serves for layout, for hit tests or as a parent.
  static CViewNode* Box(CViewNode* parent, const Rect& bounds, Color color = 0) {
    CViewNode* node = parent->AddNode();
    node->SetPosition(bounds.left, bounds.top);
    node->SetSize(bounds.Width(), bounds.Height());
    node->SetBackgroundColor(color);
    return node;
  }
};

TEST_F(ViewTest, AfterAnyChangesTheScreenEqualsAFullRepaint) {
  // A fixed seed makes each run take the same steps, so a failing frame comes up again under the
  // same number.
  std::mt19937 random(7);
  // Gives 0 to limit - 1. A limit of 0 would divide by zero, so the node list must not be empty
  // when its size is passed.
  const auto upTo = [&](int limit) { return static_cast<int>(random() % limit); };
  std::vector<CViewNode*> nodes;
  // The order counts: new nodes are set up through indices 0, 1 and 6, which are position, size
  // and background. Positions from -40 and sizes from 0 bring in nodes cut by the screen's edge
  // and empty ones.
  const std::function<void(CViewNode*)> changes[] = {
      [&](CViewNode* node) { node->SetPosition(upTo(200) - 40, upTo(160) - 40); },
      [&](CViewNode* node) { node->SetSize(upTo(140), upTo(100)); },
      [&](CViewNode* node) { node->SetVisible(upTo(4) != 0); },
      [&](CViewNode* node) { upTo(2) ? node->BringToFront() : node->SendToBack(); },
      [&](CViewNode* node) { node->SetAlpha(upTo(2) ? 255 : upTo(256)); },
      [&](CViewNode* node) { node->SetClip(upTo(2)); },
      [&](CViewNode* node) { node->SetBackgroundColor(WithAlpha(random(), upTo(2) ? 255 : upTo(256))); },
      [&](CViewNode* node) { node->SetRotation(upTo(4) ? 0 : upTo(360)); },
      [&](CViewNode* node) { node->SetUseLayer(upTo(4) == 0); },
      [&](CViewNode* node) { upTo(2) ? node->ShowImage(ImageId::Pointer) : node->SetShowImage(false); },
      [&](CViewNode* node) { upTo(3) ? void() : node->Remove(); },
      [&](CViewNode* node) { node->SetKeepBackdrop(upTo(2)); },
  };
  for (int frame = 0; frame < 400; ++frame) {
    // Removals thin out the tree, so it is filled up to 14 before each frame. About half of the
    // new nodes hang from the root and the others from a random node, which builds nested trees.
    while (nodes.size() < 14) {
      CViewNode* parent = nodes.empty() || upTo(2) ? Top() : nodes[upTo(nodes.size())];
      nodes.push_back(upTo(3) ? parent->AddNode() : parent->Add<CWidget>()->GetNode());
      for (const int change : {0, 1, 6}) changes[change](nodes.back());
    }
    for (int count = 1 + upTo(3); count > 0 && !nodes.empty(); --count) {
      changes[upTo(std::size(changes))](nodes[upTo(nodes.size())]);
      // The whole list is checked, not just the node that was changed, because a removed node may
      // have had others of the list below it. Doing so after each change keeps the next one from
      // picking a removed node.
      std::erase_if(nodes, [](CViewNode* node) { return node->IsRemoved(); });
    }
    Settle();
    // Stops at the first wrong frame, because the later ones build on it.
    ASSERT_TRUE(ScreenEqualsFullRepaint()) << "frame " << frame;
  }
}

// The screen's bitmap is not cleared when it is made, which is safe only while a paint writes every pixel of its area.
TEST_F(ViewTest, PaintingAnAreaReplacesWhateverItsPixelsHeld) {
  const EFI_GUID name{0x5E1F0A11, 0x3B, 0x4C, {1, 2, 3, 4, 5, 6, 7, 8}};
  const std::vector<uint8_t> opaque(64 * 48 * 4, 0x7C);
  const std::function<void(CViewNode*)> trees[] = {
      [](CViewNode*) {},
      [](CViewNode* top) { Box(top, Rect::At(30, 20, 60, 40), 0x80FF0000)->SetRotation(30); },
      [](CViewNode* top) { Box(top, Rect::At(-5, -5, 400, 300), 0xFF102030); },
      [&](CViewNode* top) { Box(top, Rect::At(0, 0, 64, 48))->SetImageFromPixels(opaque, name); },
      [&](CViewNode* top) {
        CViewNode* picture = Box(top, Rect::At(0, 0, 64, 48));
        picture->SetImageFromPixels(opaque, name);
        picture->SetSize(320, 240);
        Box(top, Rect::At(10, 10, 40, 40), 0x40FFFFFF)->ShowImage(ImageId::Pointer);
      },
  };
  CViewNode* screen = CScreenCompositor::Instance().GetScreenNode();
  const Rect areas[] = {CScreenCompositor::Instance().GetScreenRect(), Rect::At(5, 7, 50, 30)};
  for (size_t tree = 0; tree < std::size(trees); ++tree) {
    CViewNode* top = Box(Top(), Rect::At(0, 0, 320, 240));
    trees[tree](top);
    Settle();
    for (const Rect& area : areas) {
      Bitmap cleared = Bitmap::Create(320, 240);
      Bitmap dirty = Bitmap::Create(320, 240);
      // A pixel that the painter skips, or blends with its old value, keeps some of this pattern
      // and so differs from the cleared bitmap.
      std::ranges::fill(dirty.Pixels(), 0x5A3C96A5u);
      TreePainter(cleared).PaintArea(screen, area);
      TreePainter(dirty).PaintArea(screen, area);
      // Only the area is compared, as outside it the two bitmaps still differ by the fill.
      for (int y = area.top; y < area.bottom; ++y) {
        ASSERT_TRUE(std::equal(cleared.Row(y) + area.left, cleared.Row(y) + area.right, dirty.Row(y) + area.left))
            << "tree " << tree << ", row " << y;
      }
    }
    top->Remove();
  }
}

TEST_F(ViewTest, OnlyWhatChangedIsSent) {
  CViewNode* box = Box(Top(), Rect::At(10, 10, 20, 20), 0xFF0000FF);
  Settle();
  fake::GraphicsDevice& display = fake::Graphics();
  // Reset after the first paint, so that only what follows is counted.
  display.bltCount = display.pixelsSent = 0;
  // None of these steps changes a pixel: the same colour, the same place, and an empty box moved
  // off the screen.
  box->SetBackgroundColor(0xFF0000FF);
  box->SetPosition(10, 10);
  Box(Top(), Rect::At(0, 0, 0, 0))->SetPosition(400, 400);
  Wait(300);
  EXPECT_EQ(display.bltCount, 0u);

  box->SetX(15);
  Settle();
  EXPECT_EQ(display.bltCount, 1u);
  // The old and the new place together span x from 10 to 35, so one transfer of 25 by 20 pixels
  // covers both.
  EXPECT_EQ(display.pixelsSent, 25u * 20);
}

// A tint over all of a dirty area is blended once, over the colour of what lies below; over part of it, pixel by pixel.
TEST_F(ViewTest, ATintGivesTheSameColourOverAWholeAreaAsOverPartOfOne) {
  constexpr Color kGround = 0xFF161718, kTint = 0x1F1CECFE, kStrongerTint = 0x331CECFE;
  Box(Top(), Rect::At(0, 0, 320, 240), kGround);
  CViewNode* tint = Box(Top(), Rect::At(20, 20, 100, 40), kTint);
  Settle();
  EXPECT_EQ(ColorAt(50, 30), BlendPixel(Premultiply(kTint), kGround) & 0xFFFFFF);
  tint->SetBackgroundColor(kStrongerTint);
  // The child covers the tint exactly, so two blends follow each other: the stronger tint onto the
  // ground, then this one onto the result.
  Box(tint, Rect::At(0, 0, 100, 40), kTint);
  Settle();
  EXPECT_EQ(ColorAt(50, 30),
            BlendPixel(Premultiply(kTint), BlendPixel(Premultiply(kStrongerTint), kGround)) & 0xFFFFFF);
  EXPECT_TRUE(ScreenEqualsFullRepaint());
}

TEST_F(ViewTest, DirtyRectanglesMergeUntilDisjointAndOverflowIntoTheScreen) {
  CScreenCompositor& compositor = CScreenCompositor::Instance();
  // The third rectangle overlaps only the second. Their union, {0, 0, 35, 20}, then overlaps the
  // first, so merging has to repeat until nothing overlaps.
  for (const Rect& area : {Rect{30, 0, 40, 5}, {0, 0, 10, 20}, {5, 10, 35, 20}}) compositor.AddDirtyRect(area);
  ASSERT_EQ(compositor.GetDirtyRects().size(), 1u);
  EXPECT_EQ(compositor.GetDirtyRects()[0], (Rect{0, 0, 40, 20}));
  // Two pixels wide at steps of four, these stay apart: with the merged one there are 40.
  for (int i = 0; i < 39; ++i) compositor.AddDirtyRect(Rect::At(4 * i, 100, 2, 2));
  EXPECT_EQ(compositor.GetDirtyRects().size(), 40u);
  // One more than 40 does not fit, and the first entry becomes the whole screen.
  compositor.AddDirtyRect(Rect::At(0, 200, 2, 2));
  EXPECT_EQ(compositor.GetDirtyRects()[0], compositor.GetScreenRect());
}

TEST_F(ViewTest, AlphaMultipliesClipsCutAndCoveredNodesAreNotDrawn) {
  CViewNode* parent = Box(Top(), Rect::At(0, 0, 50, 50));
  CViewNode* child = Box(parent, Rect::At(40, 0, 20, 20), kOpaqueWhite);
  parent->SetAlpha(128);
  child->SetAlpha(128);
  Settle();
  // 128 * 128 / 255 is 64, or 0x40, in each channel. Column 55 lies outside the 50 wide parent and
  // shows because the parent does not clip yet.
  EXPECT_EQ(ColorAt(55, 5), 0x404040u);
  parent->SetClip(true);
  Settle();
  EXPECT_EQ(ColorAt(49, 5), 0x404040u);
  // Right edges are exclusive: column 49 is the last one inside the clip and 50 the first outside.
  EXPECT_EQ(ColorAt(50, 5), 0u);

  CViewNode* cover = Box(Top(), Rect::At(0, 0, 100, 100), 0xFF00FF00);
  child->SetBackgroundColor(0xFFFF0000);
  Settle();
  // The opaque cover hides the child, so its new colour is not drawn and the node stays dirty.
  // Once the cover goes, that colour must appear, with red at 0x40.
  EXPECT_TRUE(child->IsContentDirty());
  cover->Remove();
  Settle();
  EXPECT_EQ(ColorAt(45, 5), 0x400000u);
}

TEST_F(ViewTest, ABlurredBackdropSoftensWhatLiesBehindOnly) {
  Box(Top(), Rect::At(0, 0, 100, 100), kOpaqueWhite);
  CViewNode* dialog = Box(Top(), Rect::At(200, 0, 50, 50), 0xFFFF0000);
  dialog->SetBlurBackdrop(true);
  Settle();
  // The white box ends at column 100, so colour at 104 is the blur spilling over, far from the
  // dialog that asked for it.
  EXPECT_NE(ColorAt(104, 50), 0u);
  EXPECT_EQ(ColorAt(200, 0), 0xFF0000u);
  dialog->Remove();
  Settle();
  // Taking the dialog away has to bring back the sharp picture, also where the dialog never was.
  EXPECT_EQ(ColorAt(104, 50), 0u);
}

// A node that keeps its backdrop has the parts of it that change painted over a copy of what lay beneath it, which
// must be forgotten whenever that changes: nodes beneath it, in it or partly so, that come, go, move or change places.
TEST_F(ViewTest, AKeptBackdropFollowsWhatLiesBeneath) {
  Box(Top(), Rect::At(0, 0, 320, 240), 0xFF202428);
  CViewNode* grid = Box(Top(), Rect::At(40, 40, 200, 150), 0x40FFFFFF);
  CViewNode* beneath = Box(Top(), Rect::At(60, 60, 30, 30), 0x803366CC);
  // Has the grid's bounds and no colour of its own, so what shows through it comes from beneath.
  CViewNode* keeper = Box(Top(), Rect::At(40, 40, 200, 150));
  keeper->SetKeepBackdrop(true);
  CViewNode* mark = Box(keeper, Rect::At(10, 10, 8, 8), 0xC0FF0000);
  // Lies above the keeper and inside its bounds, so it has to be painted over the copy and must
  // not end up in it.
  CViewNode* over = Box(Top(), Rect::At(150, 100, 20, 20), 0x80FFFF00);
  // Each change acts on the state that the one before it left; the tree is not rebuilt in between.
  const std::function<void()> changes[] = {
      [&] { beneath->SetBackgroundColor(0x80CC6633); },
      [&] { beneath->SetPosition(100, 90); },
      [&] { beneath->SetPosition(20, 170); },  // partly beneath
      [&] { beneath->SetSize(50, 10); },
      [&] { beneath->ShowImage(ImageId::Pointer); },
      [&] { beneath->BringToFront(); },
      [&] { beneath->SendToBack(); },
      [&] { Top()->MoveChildToEnd(grid); },
      [&] { Top()->MoveChildToStart(grid); },
      [&] { beneath->SetVisible(false); },
      [&] { beneath->SetVisible(true); },
      [&] { beneath->SetAlpha(100); },
      [&] { Box(Top(), Rect::At(200, 150, 30, 30), 0x9000FF00)->SendToBack(); },
      [&] { over->SetBackgroundColor(0x80FF00FF); },
      [&] { over->SetPosition(60, 150); },
      [&] { grid->SetBackgroundColor(0x60FFFFFF); },
      [&] { keeper->SetPosition(50, 30); },
      [&] { keeper->SetSize(150, 160); },
      [&] { beneath->Remove(); },
  };
  Settle();
  for (size_t change = 0; change < std::size(changes); ++change) {
    changes[change]();
    // The mark runs over every part of the keeper, each step painting two small areas inside it.
    for (int step = 0; step < 12; ++step) {
      // Coordinates stay below 140, so the 8 wide mark ends by 147 and remains inside the keeper
      // even at its final 150 by 160.
      mark->SetPosition(step * 13 % 140, step * 29 % 140);
      Settle();
      ASSERT_TRUE(ScreenEqualsFullRepaint()) << "change " << change << ", step " << step;
    }
  }
}

TEST_F(ViewTest, AlignmentOriginsAndAutomaticSize) {
  CViewNode* parent = Box(Top(), Rect::At(7, 0, 200, 50));
  CViewNode* centred = Box(parent, Rect::At(0, 0, 101, 10));
  centred->SetHorizontalAlignment(Alignment::Center);
  // (200 - 101) / 2 is cut to 49. With the parent at 301 it is exactly 100, worked out again
  // without a Settle.
  EXPECT_EQ(centred->GetAbsoluteX(), 7 + 49);
  parent->SetWidth(301);
  EXPECT_EQ(centred->GetX(), 100);

  parent->SetChildOrigin(centred);
  CViewNode* follower = Box(parent, Rect::At(1, 0, 5, 5));
  // The origin shifts the follower by the centred node's x: 7 + 100 + 1. Removing that node drops
  // the shift as well, which leaves 7 + 1.
  EXPECT_EQ(follower->GetAbsoluteX(), 108);
  centred->Remove();
  EXPECT_EQ(follower->GetAbsoluteX(), 8);

  parent->SetAutoHeight(true);
  follower->SetY(70);
  // The child's lower edge sets the height: 70 + 5.
  EXPECT_EQ(parent->GetHeight(), 75);
  parent->SetAutoHeight(false);
  parent->SetClip(true);
  follower->SetPosition(-9, 90);
  follower->ScrollIntoView();
  // The parent is still 75 high after automatic height ends. Scrolling brings the node just into
  // view: its left edge to the parent's, at 7 on the screen, and its bottom edge to 75, so y
  // becomes 70.
  EXPECT_EQ(follower->GetBounds(), Rect::At(7, 70, 5, 5));
}

TEST_F(ViewTest, TheHitTestSkipsNodesThatRefuseThePointer) {
  CViewNode* below = Box(Top(), Rect::At(0, 0, 50, 50));
  CViewNode* above = Box(Top(), Rect::At(0, 0, 50, 50));
  below->SetAcceptsPointer(true);
  // With false the topmost node wins; with true, nodes that do not accept the pointer are passed
  // over.
  EXPECT_EQ(Top()->HitTest(5, 5, false), above);
  EXPECT_EQ(Top()->HitTest(5, 5, true), below);
  EXPECT_EQ(Top()->HitTest(50, 5, true), Top());
}

TEST_F(ViewTest, ListenersRunOncePerPassAndEndWithTheirNode) {
  CViewNode* node = Top()->AddNode();
  int widths = 0, others = 0;
  // The listener changes the width itself on its first call, which leads to a second one; the
  // guard keeps it to that single change.
  node->AddListener(NodeChange::Width, [&] {
    if (++widths == 1) node->SetWidth(9);
  });
  node->AddListener(NodeChange::Content, [&] { ++others; });
  node->SetX(1);
  Settle();
  EXPECT_EQ(widths + others, 0);
  node->BringToFront();
  node->Relayout();
  Settle();
  // Moving the node and asking for a new layout end in a single call.
  EXPECT_EQ(others, 1);
  node->SetSize(5, 5);
  Settle();
  // One call for the 5 and one for the 9 that the listener set.
  EXPECT_EQ(widths, 2);
  node->SetWidth(6);
  node->Remove();
  Settle();
  // The width changed before the removal, yet the listener is not called for a node that has gone.
  EXPECT_EQ(widths, 2);
}

TEST_F(ViewTest, ALongListIsArrangedWithoutRecursion) {
  struct Stack final : CLayoutManager {
    int runs = 0;
    void Arrange(CViewNode* node) override {
      ++runs;
      int y = 0;
      // exchange hands back the old y and stores the next one, so the children land at 0, 10, 20
      // and so on.
      for (CViewNode* child : node->Children()) child->SetY(std::exchange(y, y + child->GetHeight()));
    }
  };
  CViewNode* list = Top()->AddNode();
  for (int i = 0; i < 500; ++i) list->AddNode()->SetHeight(10);
  list->SetAutoHeight(true);
  // Two runs for 500 children: the SetY calls inside Arrange must not each start another.
  EXPECT_EQ(list->SetLayout<Stack>()->runs, 2);
  EXPECT_EQ(list->GetHeight(), 5000);
  list->GetFirstChild()->Remove();
  EXPECT_EQ(list->GetHeight(), 4990);
}

TEST_F(ViewTest, TheScreenIsSavedAroundAnotherProgram) {
  Box(Top(), Rect::At(0, 0, 9, 9), 0xFF123456);
  Settle();
  CScreenSurface::Instance().SaveScreen();
  std::fill(fake::Graphics().pixels.begin(), fake::Graphics().pixels.end(), 0xFFFFFF);
  CScreenSurface::Instance().RestoreScreen();
  // Nothing in the tree changed, so the old picture has to come from what was saved. The two
  // points are the last pixel of the box and the first one diagonally beyond it.
  EXPECT_EQ(ColorAt(8, 8), 0x123456u);
  EXPECT_EQ(ColorAt(9, 9), 0u);
}

}  // namespace
}  // namespace orvo
