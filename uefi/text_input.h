// The Simple Text Input and Simple Text Input Ex protocols: UEFI 2.10, sections 12.2 and 12.3.
#pragma once

#include "uefi/status.h"

struct EFI_INPUT_KEY {
  uint16_t ScanCode;
  char16_t UnicodeChar;
};

inline constexpr char16_t CHAR_BACKSPACE = 0x08;
inline constexpr char16_t CHAR_TAB = 0x09;
inline constexpr char16_t CHAR_LINEFEED = 0x0A;
inline constexpr char16_t CHAR_CARRIAGE_RETURN = 0x0D;

enum : uint16_t {
  SCAN_NULL,
  SCAN_UP,
  SCAN_DOWN,
  SCAN_RIGHT,
  SCAN_LEFT,
  SCAN_HOME,
  SCAN_END,
  SCAN_INSERT,
  SCAN_DELETE,
  SCAN_PAGE_UP,
  SCAN_PAGE_DOWN,
  SCAN_F1,
  SCAN_F2,
  SCAN_F3,
  SCAN_F4,
  SCAN_F5,
  SCAN_F6,
  SCAN_F7,
  SCAN_F8,
  SCAN_F9,
  SCAN_F10,
  SCAN_F11,
  SCAN_F12,
  SCAN_ESC,
};
static_assert(SCAN_F1 == 0x0B && SCAN_ESC == 0x17);

struct EFI_SIMPLE_TEXT_INPUT_PROTOCOL {
  static constexpr EFI_GUID kGuid = "387477C1-69C7-11D2-8E39-00A0C969723B"_guid;

  EFI_STATUS(EFIAPI* Reset)(EFI_SIMPLE_TEXT_INPUT_PROTOCOL*, bool extendedVerification);
  EFI_STATUS(EFIAPI* ReadKeyStroke)(EFI_SIMPLE_TEXT_INPUT_PROTOCOL*, EFI_INPUT_KEY* key);
  EFI_EVENT WaitForKey;
};

inline constexpr uint32_t EFI_SHIFT_STATE_VALID = 0x80000000;
inline constexpr uint32_t EFI_RIGHT_SHIFT_PRESSED = 0x001;
inline constexpr uint32_t EFI_LEFT_SHIFT_PRESSED = 0x002;
inline constexpr uint32_t EFI_RIGHT_CONTROL_PRESSED = 0x004;
inline constexpr uint32_t EFI_LEFT_CONTROL_PRESSED = 0x008;
inline constexpr uint32_t EFI_RIGHT_ALT_PRESSED = 0x010;
inline constexpr uint32_t EFI_LEFT_ALT_PRESSED = 0x020;
inline constexpr uint32_t EFI_RIGHT_LOGO_PRESSED = 0x040;
inline constexpr uint32_t EFI_LEFT_LOGO_PRESSED = 0x080;
inline constexpr uint32_t EFI_MENU_KEY_PRESSED = 0x100;
inline constexpr uint32_t EFI_SYS_REQ_PRESSED = 0x200;

inline constexpr uint8_t EFI_TOGGLE_STATE_VALID = 0x80;
inline constexpr uint8_t EFI_KEY_STATE_EXPOSED = 0x40;
inline constexpr uint8_t EFI_SCROLL_LOCK_ACTIVE = 0x01;
inline constexpr uint8_t EFI_NUM_LOCK_ACTIVE = 0x02;
inline constexpr uint8_t EFI_CAPS_LOCK_ACTIVE = 0x04;

struct EFI_KEY_STATE {
  uint32_t KeyShiftState;
  uint8_t KeyToggleState;
};

struct EFI_KEY_DATA {
  EFI_INPUT_KEY Key;
  EFI_KEY_STATE KeyState;
};
static_assert(sizeof(EFI_KEY_DATA) == 12);

using EFI_KEY_NOTIFY_FUNCTION = EFI_STATUS(EFIAPI*)(EFI_KEY_DATA* key);

struct EFI_SIMPLE_TEXT_INPUT_EX_PROTOCOL {
  static constexpr EFI_GUID kGuid = "DD9E7534-7762-4698-8C14-F58517A625AA"_guid;

  EFI_STATUS(EFIAPI* Reset)(EFI_SIMPLE_TEXT_INPUT_EX_PROTOCOL*, bool extendedVerification);
  EFI_STATUS(EFIAPI* ReadKeyStrokeEx)(EFI_SIMPLE_TEXT_INPUT_EX_PROTOCOL*, EFI_KEY_DATA* key);
  EFI_EVENT WaitForKeyEx;
  EFI_STATUS(EFIAPI* SetState)(EFI_SIMPLE_TEXT_INPUT_EX_PROTOCOL*, const uint8_t* toggleState);
  EFI_STATUS(EFIAPI* RegisterKeyNotify)
  (EFI_SIMPLE_TEXT_INPUT_EX_PROTOCOL*, const EFI_KEY_DATA*, EFI_KEY_NOTIFY_FUNCTION, void** handle);
  EFI_STATUS(EFIAPI* UnregisterKeyNotify)(EFI_SIMPLE_TEXT_INPUT_EX_PROTOCOL*, void* handle);
};
