// Picks the graphics output mode (UEFI 2.10, 12.9) whose width the screens are laid out for.
#include "gui/view/graphics_mode.h"

#include "base/pool.h"
#include "base/protocols.h"
#include "gui/view/screen_metrics.h"
#include "uefi/graphics_output.h"

namespace orvo {

void SelectGopMode1024() {
  auto* graphics = Locate<EFI_GRAPHICS_OUTPUT_PROTOCOL>();
  if (!graphics) return;
  for (uint32_t mode = 0;; ++mode) {
    PoolPtr<EFI_GRAPHICS_OUTPUT_MODE_INFORMATION> info;
    size_t size = 0;
    if (EFI_ERROR(graphics->QueryMode(graphics, mode, &size, info.Out()))) return;
    if (info->HorizontalResolution != kLayoutWidth) continue;
    if (mode != graphics->Mode->Mode) graphics->SetMode(graphics, mode);
    return;
  }
}

}  // namespace orvo
