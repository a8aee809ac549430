// The machine's file-system volumes, as the pages offer them to the user, and paths of the form fsN:\folder\file.
#pragma once

#include "gui/files/file.h"

namespace orvo {

struct Volume {
  EFI_HANDLE handle = nullptr;
  bool isUsb = false;
  String name;       // "fs1:\"
  String sizeLabel;  // fs1:\ [512 MB], or the name when the size cannot be read
  String usbLabel;   // fs0:\ [USB 512 MB], numbered among the USB volumes alone
};

struct VolumeTable {
  std::vector<Volume> volumes;     // By volume number.
  std::vector<size_t> usbVolumes;  // The numbers of those on USB.

  const Volume& Usb(size_t ordinal) const { return volumes[usbVolumes[ordinal]]; }
};

// False when there is no volume.
bool EnumerateVolumes(VolumeTable& table);

// The table that the pages share: filled by ScanVolumes (EFI_UNSUPPORTED when there is no volume) until FreeVolumes.
const VolumeTable& Volumes();
EFI_STATUS ScanVolumes();
void FreeVolumes();

// The N of fsN:\folder\file.
std::optional<size_t> VolumeIndexFromPath(StringView path);

File OpenVolumeFile(const VolumeTable& table, StringView path, FileMode mode);

using DirectoryListing = std::vector<DirectoryEntry>;

// Every directory but ".", and the files whose names contain either pattern. Nothing when the directory does not open.
std::optional<DirectoryListing> ListDirectory(const VolumeTable& table, StringView path, StringView pattern,
                                              StringView otherPattern);

}  // namespace orvo
