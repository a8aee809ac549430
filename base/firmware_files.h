// Reading the files of the firmware volumes (PI 1.8, volume 3).
#pragma once

#include "base/pool.h"
#include "uefi/firmware_volume.h"

namespace orvo {

// The contents of a file's n-th section of a type, from one volume.
EFI_STATUS ReadFirmwareSection(const EFI_FIRMWARE_VOLUME2_PROTOCOL& volume, const EFI_GUID& file, uint8_t type,
                               size_t instance, Buffer& contents);

// The same from the first volume that has it; a buffer that tests false when none does.
Buffer ReadFirmwareSection(const EFI_GUID& file, uint8_t type = EFI_SECTION_RAW, size_t instance = 0);

}  // namespace orvo
