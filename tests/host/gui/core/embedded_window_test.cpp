// Another driver's window inside the view tree.
#include "gui/embedded/embedded_window.h"

#include "base/protocols.h"
#include "tests/firmware/images/window_host/fake_window_host.h"
#include "tests/host/gui/core/probe.h"

namespace orvo {
namespace {

// Runs the embedded window against a fake host that is installed as a protocol. The tests show,
// hide, suspend and drag the window through the toolkit, then compare the host's own fields with
// the pixels on the screen. The host draws through the graphics interface it was handed, which
// exists only until the window is released. The window's area here is x from 100 to 400 and y from
// 200 to 320, which the coordinates below rely on.
class EmbeddedWindowTest : public ToolkitTest {
 protected:
  EmbeddedWindowTest() {
    host.left = 100;
    // This has to run before the protocol is installed: without a host the toggle reports
    // EFI_NOT_FOUND.
    EXPECT_EQ(ToggleEmbeddedWindow(), EFI_NOT_FOUND);
    InstallOnNewHandle<EmbeddedWindowHost>(host);
  }
  ~EmbeddedWindowTest() override {
    // The host is a member of this fixture, so the window lets go of it here, before it is
    // destroyed.
    ReleaseEmbeddedWindow();
    EXPECT_FALSE(host.started || host.active || host.graphics);
  }

  EFI_STATUS Blt(uint32_t* pixels, EFI_GRAPHICS_OUTPUT_BLT_OPERATION operation, size_t x, size_t y, size_t side) {
    auto* buffer = reinterpret_cast<EFI_GRAPHICS_OUTPUT_BLT_PIXEL*>(pixels);
    // Source and destination get the same coordinates, and a delta of 0 means tightly packed rows,
    // so one helper serves both directions.
    return host.graphics->Blt(host.graphics, buffer, operation, x, y, x, y, side, side, 0);
  }

  FakeWindowHost host;
};

TEST_F(EmbeddedWindowTest, TheHostHasThePointerStrictlyInsideItsWindow) {
  ASSERT_EQ(ToggleEmbeddedWindow(), EFI_SUCCESS);
  MoveTo({100, 250});
  EXPECT_EQ(host.pointer, nullptr);
  EXPECT_EQ(ColorAt(399, 319), FakeWindowHost::kPaper);

  std::string log;
  Top()->Add<Probe>(log, 'a', Rect::At(101, 240, 20, 20));
  // The probe lies over the window's edge, yet it hears no press or click: those go to the host,
  // whose dot makes the 100 ink pixels.
  Click({101, 250});
  MoveTo({900, 700});
  EXPECT_EQ(log, "a.enter a.leave ");
  EXPECT_EQ(CountPixels({0, 0, 500, 500}, FakeWindowHost::kInk), 100);
}

TEST_F(EmbeddedWindowTest, BltsAreCutToTheWindow) {
  ToggleEmbeddedWindow();
  // Each dot is 10 by 10 and hangs over a corner of the window, so 5 by 5 of it remains: 25 + 25 =
  // 50.
  host.DrawDot(395, 315);
  host.DrawDot(95, 195);
  Settle();
  EXPECT_EQ(CountPixels({0, 0, 500, 500}, FakeWindowHost::kInk), 50);

  uint32_t read[4] = {1, 1, 1, 1};
  EXPECT_EQ(Blt(read, EfiBltVideoToBltBuffer, 399, 319, 2), EFI_SUCCESS);
  // Only the first of the four pixels lies in the window. The others keep the 1 they held.
  EXPECT_THAT(read, testing::ElementsAre(kOpaqueBlack | FakeWindowHost::kInk, 1, 1, 1));
  EXPECT_EQ(Blt(read, EfiBltBufferToVideo, SIZE_MAX, 0, 2), EFI_INVALID_PARAMETER);

  // An empty transfer hides the window, and the next drawing brings it back.
  Blt(nullptr, EfiBltBufferToVideo, 0, 0, 0);
  EXPECT_FALSE(EmbeddedWindowNode()->IsVisible());
  host.DrawDot(200, 200);
  EXPECT_TRUE(EmbeddedWindowNode()->IsVisible());
}

TEST_F(EmbeddedWindowTest, ADraggedFrameStaysOnTheScreenAndTellsTheHost) {
  ToggleEmbeddedWindow();
  MoveTo({300, 190});
  SetButton(PointerButton::Left);
  MoveTo({300, 250});
  EXPECT_EQ(host.pointer, nullptr);
  // Unlimited, the left edge would land at 100 - 295 = -195. It stops 2 pixels inside the screen,
  // as does the bottom edge.
  MoveTo({5, 760});
  SetButton(PointerButton::None);
  EXPECT_EQ(host.left, 2u);
  EXPECT_EQ(host.top, 768 - 2 - FakeWindowHost::kHeight);
}

TEST_F(EmbeddedWindowTest, AnEditHidesOnlyTheWindowThatItOpened) {
  ShowEmbeddedWindowForEdit(EmbeddedInputMode::Digits);
  EXPECT_TRUE(host.active && host.mode == EmbeddedInputMode::Digits);
  HideEmbeddedWindowAfterEdit();
  EXPECT_FALSE(host.active);

  // The user's toggle opened the window this time, so the end of the edit only resets the input
  // mode.
  ToggleEmbeddedWindow();
  ShowEmbeddedWindowForEdit(EmbeddedInputMode::Text);
  HideEmbeddedWindowAfterEdit();
  EXPECT_TRUE(host.active && host.mode == EmbeddedInputMode::None);
}

TEST_F(EmbeddedWindowTest, AWindowShownByTheToggleComesBackAfterAPageThatHidIt) {
  SetEmbeddedWindowSuspended(false);
  EXPECT_FALSE(host.active);  // nobody asked for it

  ToggleEmbeddedWindow();
  SetEmbeddedWindowSuspended(true);
  EXPECT_FALSE(host.active || EmbeddedWindowNode()->IsVisible());
  EXPECT_TRUE(EmbeddedWindowShown());
  std::string log;
  Top()->Add<Probe>(log, 'p', Rect::At(0, 0, 1024, 768));  // a page shown meanwhile
  SetEmbeddedWindowSuspended(false);
  EXPECT_TRUE(host.active && EmbeddedWindowNode()->IsVisible());
  // Coming back also raises the window above the page that was added while it was hidden.
  EXPECT_EQ(Top()->GetLastChild(), EmbeddedWindowNode());
  Settle();
  EXPECT_EQ(ColorAt(399, 319), FakeWindowHost::kPaper);

  ToggleEmbeddedWindow();
  SetEmbeddedWindowSuspended(false);
  EXPECT_FALSE(host.active || EmbeddedWindowShown());
}

}  // namespace
}  // namespace orvo
