// Drives with a file system.
#pragma once

#include <map>

#include "base/device_path.h"
#include "uefi/file_system.h"

namespace orvo::fake {

enum class DriveBus { Sata, Usb, UsbCdRom };

struct Drive {
  // Paths look like u"\\folder\\file"; a folder exists when a file lies in it. Case matters.
  std::map<String, Bytes> files;
  uint64_t capacity = 64 * kMiB;
  String label = u"DRIVE";
  bool readOnly = false;
  bool broken = false;  // Its root does not open.
  // Like FAT12's root folder, which holds a fixed number of names: creating one more gives EFI_VOLUME_FULL.
  std::optional<size_t> rootNames;
  // Directory reads fail with EFI_NO_MEDIA after this many entries, as when the stick is pulled while it is listed.
  std::optional<size_t> listedEntries;
  size_t openFiles = 0;
  EFI_HANDLE handle = nullptr;
};

Drive& AddDrive(DriveBus bus);
Drive& AddDrive(const DevicePath& path);
void Unplug(Drive& drive);

}  // namespace orvo::fake
