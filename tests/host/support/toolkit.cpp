// Drives the toolkit's event loop one pass at a time.
#include "tests/host/support/toolkit.h"

#include "base/protocols.h"
#include "gui/input/pointer_adapter.h"
#include "gui/view/compositor.h"
#include "tests/host/support/board_assets.h"
#include "uefi/board/image_provider.h"

namespace orvo {

// The order matters: the screen has its mode before the root window opens on it, and the assets
// are installed before the image provider is looked up and the fonts are loaded.
void OpenTestScreen(uint32_t width, uint32_t height) {
  fake::ConnectConsoles();
  fake::Graphics().SetModes({{width, height}}, 0);
  InstallBoardAssets();
  Locate<ImageProviderProtocol>()->OpenPackage(&kImagePackageGuid);
  LoadSetupFonts();
  CRootWindow::Instance().Open(&fake::Graphics().protocol);
  CInputManager::Instance().SetPointerAdapter(std::make_unique<PointerAdapter>(&fake::Pointer().protocol));
}

// The window goes first, since its views may still use the fonts.
ToolkitTest::~ToolkitTest() {
  CRootWindow::Instance().Close();
  ReleaseSetupFonts();
}

void ToolkitTest::Settle() {
  CInputManager::Instance().PumpOnce();
  CScreenCompositor::Instance().Refresh();
}

// Goes in frames of 10 ms, each with a pass of the loop, and cuts the last one short: 25 ms become
// 10, 10 and 5. Zero runs no pass at all.
void ToolkitTest::Wait(uint64_t milliseconds) {
  constexpr uint64_t kFrame = 10;
  for (uint64_t passed = 0; passed < milliseconds; passed += kFrame) {
    fake::AdvanceClock(std::min(kFrame, milliseconds - passed) * 1000);
    Settle();
  }
}

void ToolkitTest::Press(uint16_t scanCode, uint32_t modifiers) {
  fake::Press(scanCode, modifiers);
  Settle();
}

// One character for each pass, so that the screen is brought up to date between keys.
void ToolkitTest::Type(StringView text) {
  for (size_t i = 0; i < text.size(); ++i) {
    fake::Type(text.substr(i, 1));
    Settle();
  }
}

void ToolkitTest::MoveTo(Point position) {
  fake::Pointer().x = position.x;
  fake::Pointer().y = position.y;
  Settle();
}

void ToolkitTest::SetButton(PointerButton button) {
  fake::Pointer().button = button;
  Settle();
}

// The fake pointer holds just its present state, so the move, the press and the release each need
// a pass of their own. Set together, the press would be overwritten before the loop saw it.
void ToolkitTest::Click(Point position, PointerButton button) {
  MoveTo(position);
  SetButton(button);
  SetButton(PointerButton::None);
}

void ToolkitTest::Drag(Point from, Point to) {
  MoveTo(from);
  SetButton(PointerButton::Left);
  MoveTo(to);
  SetButton(PointerButton::None);
}

Point ToolkitTest::CentreOf(const CViewNode* node) {
  return {node->GetAbsoluteX() + node->GetWidth() / 2, node->GetAbsoluteY() + node->GetHeight() / 2};
}

// The right and bottom edges are outside the area, so a 4 by 3 rectangle has at most 12 hits. The
// top byte of `color` is ignored.
int ToolkitTest::CountPixels(const Rect& area, uint32_t color) {
  int count = 0;
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) count += ColorAt(x, y) == (color & 0xFFFFFF);
  }
  return count;
}

// Keeps a copy of the pixels that partial repainting produced, then drops the cached drawings and
// marks the whole screen dirty, so that the second Refresh really paints everything. The full
// repaint stays on the display.
bool ScreenEqualsFullRepaint() {
  CScreenCompositor& compositor = CScreenCompositor::Instance();
  compositor.Refresh();
  const std::vector<uint32_t> patched = fake::Graphics().pixels;
  compositor.GetScreenNode()->DropCaches();
  compositor.AddDirtyRect(compositor.GetScreenRect());
  compositor.Refresh();
  return patched == fake::Graphics().pixels;
}

}  // namespace orvo
