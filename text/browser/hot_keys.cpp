// The hot-key table and the click-area table.
#include "text/browser/hot_keys.h"

#include "engine/setup_data/setup_data.h"
#include "text/browser/application.h"
#include "text/browser/commands.h"
#include "text/screen/console.h"
#include "text/screen/screen_buffer.h"

namespace orvo {
namespace {

// Turns function keys and pointer clicks into browser commands by looking them up in two constant
// tables. A key is matched by scan code, a click by the screen size and the rectangle that it
// falls in. Both entry points clear the action once a row matches, even if that row has no
// handler, so nothing else acts on it. The handlers reach the page through the running
// TextApplication, which must therefore exist before a click is looked up or Escape is handled.
void GoToParentPage() { TextApplication::Running()->GoToParentPage(); }

struct TextHotKey {
  uint16_t scanCode;
  // Null marks a key that is recognised and swallowed without any effect.
  void (*handler)() = nullptr;
};

// The keys of the graphical setup. Those that open one of its own pages do nothing here.
constexpr TextHotKey kHotKeyTable[] = {
    {SCAN_F3},
    {SCAN_F7},
    {SCAN_F8},
    {SCAN_F12},
    {SCAN_F6},
    {SCAN_F10, text_command::SaveAndExit},
    {SCAN_F2, text_command::LoadPreviousValues},
    {SCAN_F5, text_command::LoadOptimizedDefaults},
    {SCAN_F1, text_command::ShowGeneralHelp},
    {SCAN_ESC, GoToParentPage},
    {SCAN_F11},
};

const TextHotKey* FindHotKey(const ActionRecord& action) {
  for (const TextHotKey& hotKey : kHotKeyTable) {
    if (action.Matches({.scanCode = hotKey.scanCode})) return &hotKey;
  }
  return nullptr;
}

// The lines of Str::KeyLegend that can be clicked.
enum class LegendLine : size_t { Help = 4, PreviousValues = 5, Defaults = 6, SaveAndExit = 7, Exit = 8 };

void ExitAreaClick(const ActionRecord& action, size_t) {
  // A plain left click in this area does nothing here, though HandleClickArea clears it all the
  // same.
  if (action.pointer.code == TextPointerCode::RightClick) text_command::ExitWithoutSaving();
}

void KeyLegendClick(const ActionRecord& action, size_t row) {
  if (action.Action() != SetupAction::PointerClick && action.Action() != SetupAction::Enter) return;
  // The row counts from the top of the legend's area. On the wide screen that starts at row 16, so
  // a click in row 20 gives 4, which is Help. Rows without an enumerator match no case and do
  // nothing.
  const auto line = static_cast<LegendLine>(row);
  // On the root page only the lines from SaveAndExit on respond. The comparison relies on the
  // enumerators rising in the order of the lines.
  if (TextApplication::Running()->CurrentPageNumber() == kRootPage && line < LegendLine::SaveAndExit) return;
  switch (line) {
    case LegendLine::Help: return text_command::ShowGeneralHelp();
    case LegendLine::PreviousValues: return text_command::LoadPreviousValues();
    case LegendLine::Defaults: return text_command::LoadOptimizedDefaults();
    case LegendLine::SaveAndExit: return text_command::SaveAndExit();
    case LegendLine::Exit: return GoToParentPage();
  }
}

struct TextClickArea {
  TextModeSize screen;
  TextRect area;
  void (*handler)(const ActionRecord& action, size_t rowInArea) = nullptr;
};

// Areas apply only when both columns and rows are equal to the current mode, so a screen of
// another size has no click areas.
constexpr TextModeSize kWideScreen{TextScreenBuffer::kMostColumns, TextScreenBuffer::kMostRows};

// The questions, the help and the key legend of each layout.
constexpr TextClickArea kClickAreaTable[] = {
    {kWideScreen, {1, 3, 65, 27}, ExitAreaClick},
    {kWideScreen, {67, 3, 33, 12}},
    {kWideScreen, {67, 16, 33, 14}, KeyLegendClick},
    {kFallbackTextMode, {1, 3, 52, 19}, ExitAreaClick},
    {kFallbackTextMode, {54, 3, 25, 9}},
    {kFallbackTextMode, {54, 13, 25, 9}, KeyLegendClick},
};

}  // namespace

bool IsTextHotKey(const ActionRecord& action) { return FindHotKey(action) != nullptr; }

bool HandleTextHotKey(ActionRecord& action) {
  const TextHotKey* hotKey = FindHotKey(action);
  if (!hotKey) return false;
  // The handler runs before the action is cleared, and the key counts as handled whatever the
  // command did.
  if (hotKey->handler) hotKey->handler();
  action.ClearAction();
  return true;
}

bool HandleClickArea(ActionRecord& action) {
  // A modal page gets no click areas, and its action is left uncleared.
  if (IsPageModal(TextApplication::Running()->CurrentPageNumber())) return false;
  for (const TextClickArea& row : kClickAreaTable) {
    if (row.screen != TextModeSize{ScreenColumns(), ScreenRows()} || !action.IsPointerIn(row.area)) continue;
    if (row.handler) row.handler(action, action.pointer.row - row.area.row);
    action.ClearAction();
    return true;
  }
  return false;
}

}  // namespace orvo
