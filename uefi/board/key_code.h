// The key-code protocol: the keyboard source that a board installs on the console-input handle. It has the shape of
// Simple Text Input Ex (UEFI 2.10, 12.2), but a read also tells which key was pressed.
#pragma once

#include "uefi/status.h"
#include "uefi/text_input.h"
#include "uefi/types.h"

// One key press. The first twelve bytes are an EFI_KEY_DATA.
struct KeyEvent {
  uint16_t scanCode = 0;
  char16_t character = 0;
  uint32_t shiftState = 0;  // Shift is not reported with a printable character, which already shows it.
  uint8_t toggleState = 0;
  uint32_t keyCode = 0;  // The key's position as an EFI_KEY of the HII keyboard layouts.
  uint32_t reserved = 0;

  // A report of the modifier state alone, without a key.
  bool IsStateOnly() const { return (toggleState & EFI_KEY_STATE_EXPOSED) != 0 && scanCode == 0 && character == 0; }
};
static_assert(sizeof(KeyEvent) == 20 && offsetof(KeyEvent, keyCode) == 12);

struct KeyCodeProtocol {
  static constexpr EFI_GUID kGuid = "0ADFB62D-FF74-484C-8944-F85C4BEA87A8"_guid;

  EFI_STATUS(EFIAPI* Reset)(KeyCodeProtocol* self, bool extendedVerification);
  // EFI_NOT_READY when no key is waiting.
  EFI_STATUS(EFIAPI* ReadKey)(KeyCodeProtocol* self, KeyEvent* key);
  EFI_EVENT WaitForKey;
};
