// Turns keys and pointer events into the small set of actions that every control, text or graphical, understands.
#pragma once

#include <cstdint>

#include "uefi/board/key_code.h"

namespace orvo {

enum class SetupAction : uint32_t {
  None = 0,
  Left = 1,
  Right = 2,
  Up = 3,
  Down = 4,
  PageUp = 5,
  PageDown = 6,
  NextField = 7,
  PreviousField = 8,
  Enter = 9,
  Plus = 10,
  Minus = 11,
  Backspace = 12,
  Escape = 13,
  Letter = 14,
  Digit = 15,
  HelpScrollUp = 16,
  HelpScrollDown = 17,
  Home = 18,
  End = 19,
  PointerClick = 20,
  PointerDrag = 21,
  PointerRelease = 22,
  Space = 24,
};

// What a pointer did on the character screen. These are not the button codes of the pointer device.
enum class TextPointerCode : uint32_t {
  None = 0,
  RightClick = 1,
  LeftClick = 2,
  DoubleClick = 4,
  LeftDown = 6,
  LeftUp = 9,
};

struct TextPointerEvent {
  uint32_t row = 0;
  uint32_t column = 0;
  TextPointerCode code = TextPointerCode::None;
};

// Run HOOK_MAP_KEY and HOOK_MAP_POINTER.
SetupAction MapKeyToAction(const KeyEvent& key);
SetupAction MapPointerToAction(const TextPointerEvent* event);

// The engine's own handlers of those hooks.
SetupAction MapKeyToActionDefault(KeyEvent key);
SetupAction MapPointerToActionDefault(const TextPointerEvent* event);

// Whether exactly the required modifiers are held. Requiring both keys of a pair accepts either of them.
bool KeyShiftStateMatches(uint32_t actual, uint32_t required);

// Whether `key` is the given key with the required modifiers.
inline bool KeyMatches(const KeyEvent& key, uint16_t scanCode, char16_t character, uint32_t shiftState = 0) {
  return key.scanCode == scanCode && key.character == character && KeyShiftStateMatches(key.shiftState, shiftState);
}

// Caps Lock, Num Lock or Scroll Lock, which type nothing and are no mistake either.
bool IsLockKey(const KeyEvent& key);

}  // namespace orvo
