// USB sticks whose file system the platform cannot read, recognised so that the pages can name it to the user.
#pragma once

#include <optional>
#include <vector>

#include "base/bytes.h"
#include "uefi/types.h"

namespace orvo {

enum class ForeignFileSystem { ExFat, Ntfs };

// By the name in a volume's boot sector, at offset 3: exFAT's FileSystemName (Microsoft exFAT specification, section
// 3.1.2) or NTFS's OEM ID. Nothing for FAT, which names itself further on, or for anything else.
std::optional<ForeignFileSystem> RecogniseBootSector(ByteSpan sector);

// The name to show: "exFAT" or "NTFS".
const char16_t* FileSystemName(ForeignFileSystem system);

// The USB disks and partitions with a medium and without a file system, without reading them: cheap to ask often.
std::vector<EFI_HANDLE> UsbDrivesWithoutVolume();

// Reads the drive's first block.
std::optional<ForeignFileSystem> ProbeFileSystem(EFI_HANDLE drive);

// The file system of the first USB drive without a volume that has one of those.
std::optional<ForeignFileSystem> FindForeignStick();

}  // namespace orvo
