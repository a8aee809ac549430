// Reports a limit of the parser.
#include "engine/forms/parser/limits.h"

#include "base/firmware.h"
#include "engine/engine.h"
#include "uefi/text_output.h"

namespace orvo {

void ReportParserLimit(const char16_t* message) {
  constexpr size_t kSecondsShown = 20;

  EFI_EVENT timer = nullptr;
  const auto showInfoBox = gEngine.protocol.ShowInfoBox;
  if (showInfoBox && !EFI_ERROR(showInfoBox(u" Unrecoverable Error", message, kSecondsShown, &timer))) return;
  if (gST->ConOut) gST->ConOut->OutputString(gST->ConOut, message);
}

}  // namespace orvo
