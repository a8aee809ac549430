// A firmware volume, which is also the one that the image under test was loaded from.
#pragma once

#include "base/bytes.h"
#include "uefi/firmware_volume.h"

namespace orvo::fake {

// A raw file's body is its first section's.
void AddFirmwareSection(const EFI_GUID& file, uint8_t type, ByteSpan contents);
void RemoveFirmwareFile(const EFI_GUID& file);

// Makes the Loaded Image protocol of gImageHandle name that file of the volume.
void SetOwnFirmwareFile(const EFI_GUID& file);

// A file of the host; a relative path starts in the build folder: "generated/strings.hii".
Bytes ReadHostFile(const Ascii& path);

}  // namespace orvo::fake
