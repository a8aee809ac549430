// Turns the POST hot keys into requests for the boot flow.
#include "text/post/hot_keys.h"

#include "base/debug.h"
#include "base/event.h"
#include "base/state_reset.h"
#include "engine/boot/key_options.h"
#include "engine/engine.h"
#include "engine/hooks/hooks.h"
#include "engine/input/keyboard.h"
#include "engine/input/post_requests.h"
#include "engine/input/setup_action.h"
#include "engine/passwords/passwords.h"
#include "engine/strings/hii_strings.h"
#include "text/popups/action_reader.h"
#include "text/post/bgrt.h"
#include "text/post/graphics_screen.h"
#include "text/post/post_screen.h"

namespace orvo {
namespace {

constexpr uint64_t kPollMilliseconds = 500;

struct HotKeyState {
  Event timer;
  bool bootMenuAnnounced = false;
  bool setupRefused = false;
  bool bootMenuRefused = false;
  bool operator==(const HotKeyState&) const = default;
};

HotKeyState hotKeys;

void RequestBootMenu() {
  if (!hotKeys.bootMenuAnnounced) gEngine.protocol.PostMessage(GetHiiString(Str::EnteringBootMenu).c_str());
  hotKeys.bootMenuAnnounced = true;
  gPostRequests.requestedFlow = BootFlowId::BootMenu;
}

const BootHotKey* FindBootHotKey(const KeyEvent& key) {
  for (const BootHotKey& hotKey : BootHotKeys()) {
    if (KeyMatches(key, hotKey.scanCode, hotKey.character, hotKey.shiftState)) return &hotKey;
  }
  return nullptr;
}

void LeaveQuietBoot() {
  gEngine.quietBoot = false;
  ClearGopScreen();
  ReinstallBgrtTable();
  CallHook(kHookHotKeyExtra);
  DrawBootLogo();
}

// Setup and the boot menu are out of a user's reach. The user is told why, on the text screen in place of the logo,
// and the boot goes on as if the key had not been pressed.
void RefuseToUser(Str reason, bool& told) {
  if (std::exchange(told, true)) return;
  DebugPrint("POST: refused at the user level: %s\n", GetHiiString(reason).c_str());
  if (gEngine.quietBoot) LeaveQuietBoot();
  gEngine.protocol.PostMessage(GetHiiString(reason).c_str());
}

void HandleHotKey(const KeyEvent& key) {
  const bool isUser = GetAccessLevel() == AccessLevel::User;
  if (KeyMatches(key, SCAN_DELETE, 0) || KeyMatches(key, SCAN_F2, 0) || KeyMatches(key, SCAN_NULL, u'.')) {
    if (isUser) return RefuseToUser(Str::SetupNeedsAdministrator, hotKeys.setupRefused);
    gPostRequests.setupRequested = true;
  } else if (KeyMatches(key, SCAN_F8, 0)) {
    if (isUser) return RefuseToUser(Str::BootMenuNeedsAdministrator, hotKeys.bootMenuRefused);
    RequestBootMenu();
  } else if (const BootHotKey* hotKey = FindBootHotKey(key)) {
    gPostRequests.requestedFlow = BootFlowId::HotKeyBoot;
    gPostRequests.hotKeyBootOption = hotKey->optionNumber;
  } else if (key.scanCode == SCAN_NULL && key.character == u'\t' && gEngine.quietBoot) {
    LeaveQuietBoot();
  }
}

void EFIAPI OnPollTimer(EFI_EVENT, void*) {
  // While a pop-up is open, the keys are meant for it.
  if (!TextActionReader::AnyExists()) CallHook(kHookPollHotKeys, PostHotKeyHandler);
}

}  // namespace

void PostHotKeyHandler() {
  if (gPostRequests.Any()) return;
  while (const std::optional<KeyEvent> key = ReadFirstKey()) HandleHotKey(*key);
}

void StartPostHotKeyTimer() {
  if (hotKeys.timer) return;
  hotKeys.timer = Event::Timer(TPL_CALLBACK, OnPollTimer);
  hotKeys.timer.SetPeriodic(kPollMilliseconds);
  hotKeys.timer.Signal();
}

void StopPostHotKeyTimer() { hotKeys.timer = {}; }

void ResetHotKeysState() { hotKeys = {}; }

const StateReset kStateReset{StateLayer::Text, StateLife::Boot, ResetHotKeysState, [] { return AreDefault(hotKeys); }};

}  // namespace orvo
