// When a visit to setup goes straight on into the update tool.
#include "pages/visit/flash_tool_entry.h"

#include "base/hob.h"
#include "base/nvram.h"
#include "uefi/board/enter_update.h"

namespace orvo {

bool BootModeOpensFlashTool() {
  const EFI_BOOT_MODE bootMode = HandOffBootMode();
  return bootMode == BOOT_ON_FLASH_UPDATE || bootMode == BOOT_IN_RECOVERY_MODE;
}

bool FlashToolRequested() { return ReadRecord<EnterJxUpdate>().value_or(EnterJxUpdate{}).IsRequested(); }

}  // namespace orvo
