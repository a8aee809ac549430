#include "tests/fake/console.h"

#include "base/event.h"
#include "base/protocols.h"
#include "tests/fake/graphics.h"
#include "tests/fake/machine.h"
#include "tests/fake/singleton.h"

namespace orvo::fake {
namespace {

// Enough for a program to drop the keys queued behind one and to finish its loop pass.
constexpr size_t kPollsWhenIdle = 4;

constexpr EFI_GUID kConsoleInTag = "D3B36F2B-D551-11D4-9A46-0090273FC14D"_guid;
constexpr EFI_GUID kConsoleOutTag = "D3B36F2C-D551-11D4-9A46-0090273FC14D"_guid;
constexpr char16_t kNarrowMark = 0xFFF0;
constexpr char16_t kWideMark = 0xFFF1;

using Output = EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL;

void LineFeed(TextConsole& console) {
  if (static_cast<size_t>(++console.state.CursorRow) < console.Rows()) return;
  --console.state.CursorRow;
  console.cells.erase(console.cells.begin(), console.cells.begin() + console.Columns());
  console.cells.resize(console.Columns() * console.Rows());
}

void PutCell(TextConsole& console, char16_t character) {
  SIMPLE_TEXT_OUTPUT_MODE& state = console.state;
  console.At(state.CursorColumn, state.CursorRow) = {character, static_cast<uint8_t>(state.Attribute)};
  if (static_cast<size_t>(++state.CursorColumn) < console.Columns()) return;
  state.CursorColumn = 0;
  LineFeed(console);
}

EFI_STATUS EFIAPI OutputString(Output*, const char16_t* text) {
  TextConsole& console = Console();
  for (const char16_t character : StringView(text)) {
    if (character == CHAR_CARRIAGE_RETURN) {
      console.state.CursorColumn = 0;
    } else if (character == CHAR_LINEFEED) {
      LineFeed(console);
    } else if (character != kNarrowMark && character != kWideMark) {
      ++console.charactersWritten;
      PutCell(console, character);
      if (CellsOf(character) == 2) PutCell(console, 0);
    }
  }
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI TestString(Output*, const char16_t*) { return EFI_SUCCESS; }

EFI_STATUS EFIAPI SetCursorPosition(Output*, size_t column, size_t row) {
  if (column >= Console().Columns() || row >= Console().Rows()) return EFI_UNSUPPORTED;
  Console().state.CursorColumn = static_cast<int32_t>(column);
  Console().state.CursorRow = static_cast<int32_t>(row);
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI ClearScreen(Output* self) {
  Console().cells.assign(Console().cells.size(), {u' ', static_cast<uint8_t>(Console().state.Attribute)});
  return SetCursorPosition(self, 0, 0);
}

EFI_STATUS EFIAPI ResetOutput(Output* self, bool) { return ClearScreen(self); }

EFI_STATUS EFIAPI QueryMode(Output*, size_t mode, size_t* columns, size_t* rows) {
  if (mode >= Console().modes.size()) return EFI_UNSUPPORTED;
  *columns = Console().modes[mode].columns;
  *rows = Console().modes[mode].rows;
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI SetMode(Output*, size_t mode) {
  if (mode >= Console().modes.size()) return EFI_UNSUPPORTED;
  Console().SetModes(Console().modes, mode);
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI SetAttribute(Output*, size_t attribute) {
  Console().state.Attribute = static_cast<int32_t>(attribute);
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI EnableCursor(Output*, bool visible) {
  Console().state.CursorVisible = visible;
  return EFI_SUCCESS;
}

template <typename Protocol>
EFI_STATUS EFIAPI ResetInput(Protocol*, bool) {
  Keyboard().waiting.clear();
  return EFI_SUCCESS;
}

// Each protocol's key record is the start of a KeyEvent.
template <typename Protocol, typename Key>
EFI_STATUS EFIAPI ReadKey(Protocol*, Key* key) {
  if (Keyboard().waiting.empty()) {
    ++Keyboard().emptyPolls;
    SpendPoll();
    return EFI_NOT_READY;
  }
  CopyBytes(AsMutableBytes(*key), AsBytes(Keyboard().waiting.front()));
  Keyboard().waiting.pop_front();
  Keyboard().emptyPolls = 0;
  return EFI_SUCCESS;
}

void EFIAPI CheckForKey(EFI_EVENT event, void*) {
  if (Keyboard().waiting.empty()) {
    ++Keyboard().emptyPolls;
  } else {
    gBS->SignalEvent(event);
  }
}

EFI_STATUS EFIAPI SetKeyState(EFI_SIMPLE_TEXT_INPUT_EX_PROTOCOL*, const uint8_t*) { return EFI_SUCCESS; }

EFI_STATUS EFIAPI GetConsoleMode(ConsoleControlProtocol*, ConsoleMode* mode, bool* graphicsExists, bool* locked) {
  *mode = ConsoleControl().mode;
  if (graphicsExists) *graphicsExists = IsInstalled(EFI_GRAPHICS_OUTPUT_PROTOCOL::kGuid);
  if (locked) *locked = !ConsoleControl().lockPassword.empty();
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI SetConsoleMode(ConsoleControlProtocol*, ConsoleMode mode) {
  ConsoleControl().mode = mode;
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI LockStdIn(ConsoleControlProtocol*, const char16_t* password) {
  ConsoleControl().lockPassword = ViewOf(password);
  return EFI_SUCCESS;
}

}  // namespace

size_t CellsOf(char16_t character) {
  const bool wide = (character >= 0x2E80 && character <= 0xD7A3) || (character >= 0xFF01 && character <= 0xFF60);
  return wide ? 2 : 1;
}

TextConsole::TextConsole()
    : protocol{ResetOutput,  OutputString, TestString,        QueryMode,    SetMode,
               SetAttribute, ClearScreen,  SetCursorPosition, EnableCursor, &state} {
  SetModes({{80, 25}, {80, 50}, {100, 31}}, 2);
}

void TextConsole::SetModes(std::vector<TextMode> offered, size_t current) {
  modes = std::move(offered);
  state = {static_cast<int32_t>(modes.size()), static_cast<int32_t>(current), EFI_LIGHTGRAY};
  cells.assign(Columns() * Rows(), {});
}

String TextConsole::Row(size_t row) {
  String text;
  for (size_t column = 0; column < Columns(); ++column) {
    if (At(column, row).character != 0) text += At(column, row).character;
  }
  return text.substr(0, text.find_last_not_of(u' ') + 1);
}

bool TextConsole::Shows(StringView text) {
  for (size_t row = 0; row < Rows(); ++row) {
    if (Row(row).find(text) != String::npos) return true;
  }
  return false;
}

Ascii TextConsole::Dump() {
  Ascii screen;
  for (size_t row = 0; row < Rows(); ++row) screen += ToAscii(Row(row)) + '\n';
  return screen;
}

TextConsole& Console() {
  return Connected<TextConsole>([](TextConsole& console) {
    gST->ConOut = &console.protocol;
    gBS->InstallMultipleProtocolInterfaces(&gST->ConsoleOutHandle, &Output::kGuid, &console.protocol, &kConsoleOutTag,
                                           nullptr, nullptr);
  });
}

KeyboardDevice::KeyboardDevice() {
  EFI_EVENT wait = Event::Create(EVT_NOTIFY_WAIT, TPL_NOTIFY, CheckForKey).Release();
  simple = {ResetInput, ReadKey, wait};
  extended = {ResetInput, ReadKey, wait, SetKeyState};
  keyCodes = {ResetInput, ReadKey, wait};
}

KeyboardDevice& Keyboard() {
  return Connected<KeyboardDevice>([](KeyboardDevice& keyboard) {
    const ScopedTpl lock(TPL_NOTIFY);
    Install(keyboard.handle, keyboard.simple);
    Install(keyboard.handle, keyboard.extended);
    Install(keyboard.handle, keyboard.keyCodes);
    Install(keyboard.handle, kConsoleInTag, nullptr);
    gST->ConIn = &keyboard.simple;
    gST->ConsoleInHandle = keyboard.handle;
  });
}

KeyEvent ScanKey(uint16_t scanCode, uint32_t modifiers) {
  return {.scanCode = scanCode, .shiftState = EFI_SHIFT_STATE_VALID | modifiers};
}

KeyEvent CharacterKey(char16_t character, uint32_t modifiers) {
  return {.character = character, .shiftState = EFI_SHIFT_STATE_VALID | modifiers};
}

void RunUntilIdle() {
  RunUntil([] {
    return CurrentOutcome() != Outcome::Running ||
           (Keyboard().waiting.empty() && Keyboard().emptyPolls >= kPollsWhenIdle);
  });
}

void Press(const KeyEvent& key) {
  RunUntilIdle();
  Keyboard().waiting.push_back(key);
  RunUntilIdle();
}

void Press(uint16_t scanCode, uint32_t modifiers) { Press(ScanKey(scanCode, modifiers)); }

void Type(StringView text) {
  for (const char16_t character : text) Press(CharacterKey(character));
}

ConsoleControlDevice::ConsoleControlDevice() : protocol{GetConsoleMode, SetConsoleMode, LockStdIn} {}

ConsoleControlDevice& ConsoleControl() {
  return Connected<ConsoleControlDevice>([](ConsoleControlDevice& control) { InstallOnNewHandle(control.protocol); });
}

void ConnectConsoles() {
  Graphics();
  ConsoleControl();
  Keyboard();
  Console();
}

}  // namespace orvo::fake
