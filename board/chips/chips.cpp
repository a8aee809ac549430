// The entry of the simulated chips' driver.
#include "board/chips/chips.h"

#include "base/firmware.h"

namespace orvo {

EFI_STATUS ImageMain() {
  EFI_HANDLE handle = nullptr;
  chips::InstallHardwareAccess(handle);
  chips::InstallMemory(handle);
  chips::InstallProcessor(handle);
  chips::InstallSensors(handle);
  chips::InstallFanController(handle);
  return EFI_SUCCESS;
}

}  // namespace orvo
