// The board's console driver: console control and the key-code protocol, over the platform's console splitter.
#include "base/protocols.h"
#include "board/console/input_lock.h"
#include "board/console/key_codes.h"
#include "uefi/board/console_control.h"
#include "uefi/graphics_output.h"
#include "uefi/text_output.h"

namespace orvo {
namespace {

ConsoleMode currentMode = ConsoleMode::Text;

EFI_STATUS EFIAPI GetMode(ConsoleControlProtocol*, ConsoleMode* mode, bool* graphicsExists, bool* inputLocked) {
  if (!mode) return EFI_INVALID_PARAMETER;
  *mode = currentMode;
  if (graphicsExists) *graphicsExists = IsInstalled(EFI_GRAPHICS_OUTPUT_PROTOCOL::kGuid);
  if (inputLocked) *inputLocked = IsInputLocked();
  return EFI_SUCCESS;
}

// A loader that switches to text gets the screen that a console has after its reset (UEFI 2.10, section 12.4): light
// grey on black, whatever colours the boot screen last used.
EFI_STATUS ClearToText() {
  EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL* console = gST->ConOut;
  console->SetAttribute(console, EFI_TEXT_ATTR(EFI_LIGHTGRAY, EFI_BLACK));
  return console->ClearScreen(console);
}

// Text and graphics share one frame buffer here. Text is not held back in graphics mode, since a loader that is started
// over the logo knows nothing of this protocol.
EFI_STATUS EFIAPI SetMode(ConsoleControlProtocol*, ConsoleMode mode) {
  if (mode != ConsoleMode::Text && mode != ConsoleMode::Graphics) return EFI_INVALID_PARAMETER;
  if (mode == currentMode) return EFI_SUCCESS;
  currentMode = mode;
  return mode == ConsoleMode::Text ? ClearToText() : gST->ConOut->EnableCursor(gST->ConOut, false);
}

EFI_STATUS EFIAPI LockStdIn(ConsoleControlProtocol*, const char16_t* password) {
  if (!password) return EFI_INVALID_PARAMETER;
  LockInput(password);
  return EFI_SUCCESS;
}

ConsoleControlProtocol consoleControl{GetMode, SetMode, LockStdIn};

}  // namespace

EFI_STATUS ImageMain() {
  auto* keyboard = ProtocolOn<EFI_SIMPLE_TEXT_INPUT_EX_PROTOCOL>(gST->ConsoleInHandle);
  if (!keyboard) return EFI_NOT_FOUND;
  const EFI_STATUS status = InstallKeyCodes(*keyboard);
  if (EFI_ERROR(status)) return status;
  AttachInputLock(*gST->ConIn, *keyboard);
  InstallOnNewHandle(consoleControl);  // The keyboard points into this image by now, so it stays even on failure.
  return EFI_SUCCESS;
}

}  // namespace orvo
