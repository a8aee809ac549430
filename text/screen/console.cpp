// Queries and sets the modes of Simple Text Output.
#include "text/screen/console.h"

#include "base/firmware.h"
#include "engine/engine.h"
#include "text/screen/screen_buffer.h"
#include "uefi/text_output.h"

namespace orvo {
namespace {

std::optional<TextModeSize> SizeOfMode(int32_t mode) {
  TextModeSize size{};
  if (EFI_ERROR(gST->ConOut->QueryMode(gST->ConOut, mode, &size.columns, &size.rows))) return std::nullopt;
  return size;
}

bool SetModeOfSize(TextModeSize size) {
  for (int32_t mode = 0; mode < gST->ConOut->Mode->MaxMode; ++mode) {
    if (SizeOfMode(mode) == size) return !EFI_ERROR(gST->ConOut->SetMode(gST->ConOut, mode));
  }
  return false;
}

}  // namespace

std::optional<TextModeSize> QueryTextMode() { return gST->ConOut ? SizeOfMode(gST->ConOut->Mode->Mode) : std::nullopt; }

void SelectTextMode() {
  EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL* console = gST->ConOut;
  if (!console) return;
  console->Reset(console, false);
  BlankShadowScreen();
  if (SetModeOfSize({gEngine.protocol.columns, gEngine.protocol.rows})) return;
  SetScreenGeometry(kFallbackTextMode.columns, kFallbackTextMode.rows);
  console->SetMode(console, 0);
}

void SetConsoleMode(ConsoleMode mode) {
  if (gEngine.consoleControl) gEngine.consoleControl->SetMode(gEngine.consoleControl, mode);
}

TypingCursor::TypingCursor() : wasVisible_(gST->ConOut && gST->ConOut->Mode->CursorVisible) {}

TypingCursor::~TypingCursor() {
  if (gST->ConOut) gST->ConOut->EnableCursor(gST->ConOut, wasVisible_);
}

void TypingCursor::ShowAt(size_t column, size_t row, TextAttribute attribute) {
  EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL* console = gST->ConOut;
  if (!console) return;
  console->SetAttribute(console, attribute);
  console->SetCursorPosition(console, column, row);
  console->EnableCursor(console, true);
}

}  // namespace orvo
