// Each handler decides for itself on which pages its key works.
#include "pages/visit/hot_keys.h"

#include "engine/input/setup_action.h"
#include "pages/boot/boot_menu_page.h"
#include "pages/capture/screen_capture.h"
#include "pages/changes/change_summary.h"
#include "pages/easy/boot_strip.h"
#include "pages/easy/easy_page.h"
#include "pages/fan/fan_page.h"
#include "pages/favourites/favourites_page.h"
#include "pages/model/navigation.h"
#include "pages/top_bar/mode_switch.h"
#include "pages/visit/exit_actions.h"

namespace orvo {
namespace {

struct Hotkey {
  uint16_t scanCode;
  void (*handler)();
};

bool IsASettingsPageShown() { return IsShown(PageId::Advanced) || IsShown(PageId::Easy); }

void PreviousValuesKey() {
  if (IsShown(PageId::Advanced)) ConfirmLoadPreviousValues();
}

// Both modes are the top of setup: from either, Esc asks whether to go back to the front page without saving.
void ExitKey() {
  if (IsASettingsPageShown()) return ConfirmLeaveToFrontPage();
  ReturnToMainPage();
}

// All without a modifier.
constexpr Hotkey kHotkeyTable[] = {
    {SCAN_F1, GeneralHelpKey},  {SCAN_F2, PreviousValuesKey},
    {SCAN_F3, OpenMyFavorite},  {SCAN_F5, OptimizedDefaultsKey},
    {SCAN_F6, OnFanPageHotKey}, {SCAN_F7, OnSwitchModeKey},
    {SCAN_F8, OnBootMenuKey},   {SCAN_F10, SaveKey},
    {SCAN_F12, CaptureScreen},  {SCAN_ESC, ExitKey},
};

}  // namespace

void RunHotKeys(const KeyEvent& key) {
  for (const Hotkey& hotkey : kHotkeyTable) {
    if (KeyMatches(key, hotkey.scanCode, 0)) hotkey.handler();
  }
}

// Only the boot order goes into the cache now: the easy mode's tuning profile is applied by Ok, so that Cancel leaves
// every setting as it was.
void SaveKey() {
  CommitJxBootOrder();
  if (IsASettingsPageShown()) ShowChangeSummary();
}

void OptimizedDefaultsKey() {
  if (IsASettingsPageShown()) ConfirmLoadDefaults();
}

void GeneralHelpKey() {
  if (IsASettingsPageShown()) AskQuestion(Str::HotKeyHelpTitle, Str::HotKeyHelpText, MessageResult::Notice);
}

}  // namespace orvo
