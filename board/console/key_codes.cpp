#include "board/console/key_codes.h"

#include "base/protocols.h"
#include "base/strings.h"
#include "uefi/board/key_code.h"

namespace orvo {
namespace {

// Runs of neighbouring keys on the US layout, each with the EFI_KEY of its first (UEFI 2.10, section 34.8.10).
struct KeyRun {
  uint32_t firstCode;
  StringView plain;
  StringView shifted;
};

constexpr KeyRun kKeyRuns[] = {
    {3, u" ", u""},
    {13, u"\r", u""},
    {16, u"zxcvbnm,./", u"ZXCVBNM<>?"},
    {32, u"asdfghjkl;'", u"ASDFGHJKL:\""},
    {48, u"\tqwertyuiop[]\\", u"\tQWERTYUIOP{}|"},
    {68, u"`1234567890-=\b", u"~!@#$%^&*()_+"},
};

// The EFI_KEY of each scan code, from SCAN_NULL to SCAN_ESC.
constexpr uint8_t kScanCodeKeys[] = {0,  27, 9,  10, 8,  83, 63, 82, 62, 84,  64,  90,
                                     91, 92, 93, 94, 95, 96, 97, 98, 99, 100, 101, 89};
static_assert(std::size(kScanCodeKeys) == SCAN_ESC + 1);

uint32_t KeyCodeOf(const EFI_INPUT_KEY& key) {
  for (const KeyRun& run : kKeyRuns) {
    const size_t position = std::min(run.plain.find(key.UnicodeChar), run.shifted.find(key.UnicodeChar));
    if (position != StringView::npos) return run.firstCode + position;
  }
  return key.ScanCode <= SCAN_ESC ? kScanCodeKeys[key.ScanCode] : 0;
}

EFI_SIMPLE_TEXT_INPUT_EX_PROTOCOL* source = nullptr;

EFI_STATUS EFIAPI Reset(KeyCodeProtocol*, bool extendedVerification) {
  return source->Reset(source, extendedVerification);
}

EFI_STATUS EFIAPI ReadKey(KeyCodeProtocol*, KeyEvent* event) {
  if (!event) return EFI_INVALID_PARAMETER;
  EFI_KEY_DATA data{};
  const EFI_STATUS status = source->ReadKeyStrokeEx(source, &data);
  if (EFI_ERROR(status)) return status;
  if (data.Key.UnicodeChar >= u' ') data.KeyState.KeyShiftState &= ~(EFI_LEFT_SHIFT_PRESSED | EFI_RIGHT_SHIFT_PRESSED);
  *event = {data.Key.ScanCode, data.Key.UnicodeChar, data.KeyState.KeyShiftState, data.KeyState.KeyToggleState,
            KeyCodeOf(data.Key)};
  return EFI_SUCCESS;
}

KeyCodeProtocol keyCodes{Reset, ReadKey, nullptr};

}  // namespace

EFI_STATUS InstallKeyCodes(EFI_SIMPLE_TEXT_INPUT_EX_PROTOCOL& keyboard) {
  source = &keyboard;
  keyCodes.WaitForKey = keyboard.WaitForKeyEx;
  return Install(gST->ConsoleInHandle, keyCodes);
}

}  // namespace orvo
