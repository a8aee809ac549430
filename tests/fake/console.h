// The text console, the keyboard and console control.
#pragma once

#include <deque>
#include <vector>

#include "base/strings.h"
#include "uefi/board/console_control.h"
#include "uefi/board/key_code.h"
#include "uefi/text_output.h"

namespace orvo::fake {

struct TextCell {
  char16_t character = u' ';  // 0 for the right half of a wide character.
  uint8_t attribute = EFI_LIGHTGRAY;
};

struct TextMode {
  size_t columns;
  size_t rows;
};

struct TextConsole {
  TextConsole();

  size_t Columns() const { return modes[state.Mode].columns; }
  size_t Rows() const { return modes[state.Mode].rows; }
  TextCell& At(size_t column, size_t row) { return cells.at(row * Columns() + column); }
  String Row(size_t row);  // Without the blanks at its end.
  bool Shows(StringView text);
  Ascii Dump();

  // Replaces the modes on offer and selects one.
  void SetModes(std::vector<TextMode> offered, size_t current);

  std::vector<TextMode> modes;
  std::vector<TextCell> cells;
  size_t charactersWritten = 0;
  SIMPLE_TEXT_OUTPUT_MODE state{};
  EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL protocol;
};

// 80x25, 80x50 and 100x31, starting in the last.
TextConsole& Console();

size_t CellsOf(char16_t character);

struct KeyboardDevice {
  KeyboardDevice();

  std::deque<KeyEvent> waiting;
  size_t emptyPolls = 0;
  EFI_HANDLE handle = nullptr;
  EFI_SIMPLE_TEXT_INPUT_PROTOCOL simple;
  EFI_SIMPLE_TEXT_INPUT_EX_PROTOCOL extended;
  KeyCodeProtocol keyCodes;
};

KeyboardDevice& Keyboard();

KeyEvent ScanKey(uint16_t scanCode, uint32_t modifiers = 0);
KeyEvent CharacterKey(char16_t character, uint32_t modifiers = 0);

// Each lets the running program (see machine.h) wait for a key, read it and come to wait again. To have keys waiting
// before a direct call, push them on Keyboard().waiting.
void Press(const KeyEvent& key);
void Press(uint16_t scanCode, uint32_t modifiers = 0);
void Type(StringView text);

// Lets the running program go on until it is polling for keys.
void RunUntilIdle();

struct ConsoleControlDevice {
  ConsoleControlDevice();

  ConsoleMode mode = ConsoleMode::Text;
  String lockPassword;
  ConsoleControlProtocol protocol;
};

ConsoleControlDevice& ConsoleControl();

// Brings up graphics, console control, keyboard and text console, as a boot manager does.
void ConnectConsoles();

}  // namespace orvo::fake
