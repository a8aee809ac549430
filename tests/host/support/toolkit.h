// A fixture for tests of the graphical toolkit: the in-memory firmware's screen, keyboard and pointer, the board's
// fonts and images, and an open root window. Each function that gives input or lets time pass runs the real event loop
// and returns with the screen up to date. A handler that opens a modal loop needs fake::Start and fake::Press instead.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "gui/control/control.h"
#include "gui/input/focus_manager.h"
#include "gui/input/input_manager.h"
#include "gui/view/root_window.h"
#include "tests/fake/firmware.h"

namespace orvo {

// The same without a fixture, for fuzz targets.
void OpenTestScreen(uint32_t width = 1024, uint32_t height = 768);
// Whether the display is what painting everything afresh gives.
bool ScreenEqualsFullRepaint();

class ToolkitTest : public testing::Test {
 protected:
  explicit ToolkitTest(uint32_t width = 1024, uint32_t height = 768) { OpenTestScreen(width, height); }
  ~ToolkitTest() override;

  static CViewNode* Top() { return CRootWindow::Instance().GetTopNode(); }
  static CViewNode* Focused() { return CFocusManager::Instance().GetFocusedNode(); }

  // Runs passes until what was asked for is on the screen. Animations need Wait.
  static void Settle();
  static void Wait(uint64_t milliseconds);

  static void Press(uint16_t scanCode, uint32_t modifiers = 0);
  static void Type(StringView text);

  static void MoveTo(Point position);
  static void SetButton(PointerButton button);
  static void Click(Point position, PointerButton button = PointerButton::Left);
  static void Click(const CViewNode* node) { Click(CentreOf(node)); }
  // In one move, so it never becomes a fling.
  static void Drag(Point from, Point to);
  static Point CentreOf(const CViewNode* node);

  // 0xRRGGBB on the display.
  static uint32_t ColorAt(int x, int y) { return fake::Graphics().ColorAt(x, y); }
  static int CountPixels(const Rect& area, uint32_t color);
  static void SavePng(const char* path) { fake::Graphics().SavePng(path); }
};

}  // namespace orvo
