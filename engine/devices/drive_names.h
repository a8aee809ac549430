// Adds what is known about a drive (its size, connector and model) to the names of the boot options on it.
#pragma once

#include <optional>

#include "base/device_path.h"

namespace orvo {

// The subtype of the BBS node with which a legacy BIOS marks the Block I/O handles that it makes for its drives.
inline constexpr uint8_t kLegacyDriveSubType = 9;

String WithoutTrailingBlanks(StringView text);

// The disk that holds a partition; any other handle is returned as it is.
EFI_HANDLE GetWholeDiskHandle(EFI_HANDLE handle);

// The size suffix for a path that leads to an ATA, USB, SATA or NVMe drive with a medium in it.
std::optional<String> FindSizedDevice(const DevicePath& path);

// Empty when no driver names the disk.
String GetDriveModelText(EFI_HANDLE disk);

// The name for an option with a short-form hard-drive path. `partition` tells its partition apart from others of the
// drive that options lead to; empty when there are none.
std::optional<String> BuildDriveOptionName(const DevicePath& path, const String& description,
                                           StringView partition = {});

// The name for an option whose path ends at a whole disk, as a disc drive's does, or anywhere on a USB drive.
std::optional<String> BuildDiscOptionName(const DevicePath& path, const String& description, StringView partition = {});

// Gives every such option that name, in memory only. Options on the namespaces of one NVMe controller, or on several
// partitions of one drive, are told apart by the namespace and the partition's name or number.
void RenameDriveBootOptions();

}  // namespace orvo
