// The key table and the pointer table behind the actions.
#include "engine/input/setup_action.h"

#include "base/strings.h"
#include "engine/hooks/hooks.h"

namespace orvo {
namespace {

constexpr uint32_t kEitherShift = EFI_LEFT_SHIFT_PRESSED | EFI_RIGHT_SHIFT_PRESSED;
constexpr uint32_t kModifierPairs[] = {
    kEitherShift,
    EFI_LEFT_CONTROL_PRESSED | EFI_RIGHT_CONTROL_PRESSED,
    EFI_LEFT_ALT_PRESSED | EFI_RIGHT_ALT_PRESSED,
    EFI_LEFT_LOGO_PRESSED | EFI_RIGHT_LOGO_PRESSED,
};

// Values of EFI_KEY (UEFI 2.10, 34.8.10).
constexpr uint32_t kCapsLockKey = 31;
constexpr uint32_t kNumLockKey = 85;
constexpr uint32_t kScrollLockKey = 103;

struct KeyActionRow {
  SetupAction action;
  char16_t character;
  uint16_t scanCode = SCAN_NULL;
  uint32_t shiftState = 0;
};

constexpr KeyActionRow kKeyActionTable[] = {
    {SetupAction::Enter, CHAR_CARRIAGE_RETURN},
    {SetupAction::NextField, CHAR_TAB},
    {SetupAction::PreviousField, CHAR_TAB, SCAN_NULL, kEitherShift},
    {SetupAction::Backspace, CHAR_BACKSPACE},
    {SetupAction::Minus, u'-'},
    {SetupAction::Space, u' '},
    {SetupAction::Plus, u'+'},
    {SetupAction::Left, 0, SCAN_LEFT},
    {SetupAction::Right, 0, SCAN_RIGHT},
    {SetupAction::Up, 0, SCAN_UP},
    {SetupAction::Down, 0, SCAN_DOWN},
    {SetupAction::Escape, 0, SCAN_ESC},
    {SetupAction::PageUp, 0, SCAN_PAGE_UP},
    {SetupAction::PageDown, 0, SCAN_PAGE_DOWN},
    {SetupAction::HelpScrollUp, u'k'},
    {SetupAction::HelpScrollDown, u'm'},
    {SetupAction::Home, 0, SCAN_HOME},
    {SetupAction::End, 0, SCAN_END},
};

}  // namespace

SetupAction MapKeyToAction(const KeyEvent& key) { return CallHook(kHookMapKey, MapKeyToActionDefault, key); }

SetupAction MapPointerToAction(const TextPointerEvent* event) {
  return CallHook(kHookMapPointer, MapPointerToActionDefault, event);
}

SetupAction MapKeyToActionDefault(KeyEvent key) {
  for (const KeyActionRow& row : kKeyActionTable) {
    if (KeyMatches(key, row.scanCode, row.character, row.shiftState)) return row.action;
  }
  if (IsLetter(key.character)) return SetupAction::Letter;
  return IsDigit(key.character) ? SetupAction::Digit : SetupAction::None;
}

SetupAction MapPointerToActionDefault(const TextPointerEvent* event) {
  switch (event ? event->code : TextPointerCode::None) {
    case TextPointerCode::RightClick: return SetupAction::Escape;
    case TextPointerCode::LeftClick: return SetupAction::PointerClick;
    case TextPointerCode::DoubleClick: return SetupAction::Enter;
    case TextPointerCode::LeftDown: return SetupAction::PointerDrag;
    case TextPointerCode::LeftUp: return SetupAction::PointerRelease;
    default: return SetupAction::None;
  }
}

bool KeyShiftStateMatches(uint32_t actual, uint32_t required) {
  for (const uint32_t pair : kModifierPairs) {
    if ((required & pair) == pair && (actual & pair) != 0) actual |= pair;
  }
  return (actual & ~EFI_SHIFT_STATE_VALID) == (required & ~EFI_SHIFT_STATE_VALID);
}

bool IsLockKey(const KeyEvent& key) {
  return key.keyCode == kCapsLockKey || key.keyCode == kNumLockKey || key.keyCode == kScrollLockKey;
}

}  // namespace orvo
