// Finds the device that a short-form device path names (UEFI 2.10, section 3.1.2).
#pragma once

#include "base/device_path.h"

namespace orvo {

bool IsHardDriveShortForm(const DevicePath& path);

// The full path; nothing when no disk has the partition.
std::optional<DevicePath> ExpandHardDrivePath(const DevicePath& shortPath);

// For a path that begins with a USB class or WWID node: the first file system of a matching device on which the
// removable-media loader loads. Null for any other path.
EFI_HANDLE FindUsbShortFormDevice(const DevicePath& path);

// For a path that ends at a drive with removable media, as the options of disc drives do: the first file system on the
// medium that is in it now on which the removable-media loader loads. Null for any other path.
EFI_HANDLE FindMediaFileSystem(const DevicePath& path);

}  // namespace orvo
