// The one driver of ours in the read-only flash unit: it shows the dispatcher the board volume of the active slot.
#include "board/common/flash_layout.h"
#include "runtime/fatal.h"
#include "uefi/dxe_services.h"
#include "uefi/firmware_volume.h"

namespace orvo {

EFI_STATUS ImageMain() {
  const std::optional<flash::ActiveSlot> active = flash::FindActiveSlot();
  if (!active) Fatal("no flash slot holds a board volume");
  const auto* volume = reinterpret_cast<const EFI_FIRMWARE_VOLUME_HEADER*>(flash::SlotAddress(active->slot));
  const auto* services = static_cast<const EFI_DXE_SERVICES*>(FindConfigurationTable(EFI_DXE_SERVICES::kGuid));
  EFI_HANDLE handle = nullptr;
  return services->ProcessFirmwareVolume(volume, volume->FvLength, &handle);
}

}  // namespace orvo
