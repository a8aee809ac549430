#include "text/boot/boot_popups.h"

#include <algorithm>

#include "base/firmware.h"
#include "engine/boot/boot_flow.h"
#include "engine/boot/boot_menu.h"
#include "engine/boot/boot_screen.h"
#include "engine/hooks/hooks.h"
#include "engine/input/keyboard.h"
#include "engine/input/setup_action.h"
#include "text/screen/console.h"
#include "text/screen/drawing.h"
#include "text/screen/metrics.h"
#include "text/screen/screen_buffer.h"

namespace orvo {
namespace {

constexpr TextRect kTitleFrame{17, 7, 35, 3};
constexpr size_t kTitleColumn = 30;
constexpr size_t kListTop = 9;
constexpr size_t kNameColumn = 20;
constexpr size_t kNameWidth = 28;
constexpr size_t kArrowColumn = 50;
constexpr size_t kMostRows = 8;

void DrawMenu(std::span<const BootMenuItem> items, size_t first, size_t current) {
  const size_t visible = std::min(items.size(), kMostRows);
  const TextRect list{kTitleFrame.column, kListTop, kTitleFrame.width, visible + 2};
  FillScreenArea(list, attribute::kCleared);
  DrawBoxFrame(kTitleFrame);
  DrawBoxFrame(list);
  DrawRule(list.column, list.row, list.width);
  DrawTextAt(kTitleColumn, kTitleFrame.row + 1, u"BBS MENU", attribute::kHighlight);
  for (size_t line = 0; line < visible; ++line) {
    DrawTextAt(kNameColumn, list.row + 1 + line, Ellipsize(items[first + line].name, kNameWidth),
               first + line == current ? attribute::kHighlight : attribute::kCleared);
  }
  if (first > 0) DrawGlyphAt(kArrowColumn, list.row + 1, glyph::kUp);
  if (first + visible < items.size()) DrawGlyphAt(kArrowColumn, list.row + visible, glyph::kDown);
  MarkRowsDirty(kTitleFrame.row, list.Bottom());
  FlushTextScreen();
}

// Nothing for Escape.
std::optional<size_t> ChooseItem(std::span<const BootMenuItem> items) {
  size_t first = 0;
  for (size_t current = 0;;) {
    first = std::clamp(first, Remaining(current + 1, kMostRows), current);
    DrawMenu(items, first, current);
    const std::optional<KeyEvent> key = ReadKeyWithTimeout();
    const SetupAction action = key ? MapKeyToAction(*key) : SetupAction::None;
    if (action == SetupAction::Enter) return current;
    if (action == SetupAction::Escape) return std::nullopt;
    if (action == SetupAction::Up && current > 0) --current;
    if (action == SetupAction::Down && current + 1 < items.size()) ++current;
  }
}

}  // namespace

void ShowTextBootMenu() {
  if (!gST->ConOut) return;
  SelectTextMode();
  ClearTextScreen();
  const std::optional<size_t> chosen = ChooseItem(BootMenu().items);
  BootMenu().chosenBootMenuItem = static_cast<uint16_t>(chosen.value_or(0));
  if (!chosen) CallHook(kHookBeforeBoot);
}

void ShowBootMenuPopup() {
  ClearTextScreen();
  ResetTextGeometry();
  if (ChooseBootMenuItem(gEngine.protocol.ShowPostMenu) == EFI_ABORTED) CallHook(kHookBeforeBoot);
  gPostRequests.requestedFlow = BootFlowId::Normal;
  WriteBootFlow(BootFlowId::Normal);
}

}  // namespace orvo
