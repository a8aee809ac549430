// The machine's file-system volumes, as the pages offer them to the user, and paths of the form fsN:\folder\file.
#pragma once

#include <functional>

#include "gui/files/file.h"

namespace orvo {

struct Volume {
  EFI_HANDLE handle = nullptr;
  bool isUsb = false;
  String name;       // "fs1:\"
  String label;      // The volume's own, as the user gave it; may be empty.
  String sizeLabel;  // fs1:\ STICK [512 MB], or the name and label when the size cannot be read
  // fs1:\ STICK [USB 512 MB]: the number is that of the name, under which files are saved, so that two sticks are
  // told apart the same way wherever they are named.
  String usbLabel;

  // fs1:\ STICK, or the name alone.
  String NameAndLabel() const { return label.empty() ? name : name + u' ' + label; }
  bool operator==(const Volume&) const = default;
};

struct VolumeTable {
  std::vector<Volume> volumes;     // By volume number.
  std::vector<size_t> usbVolumes;  // The numbers of those on USB.

  const Volume& Usb(size_t ordinal) const { return volumes[usbVolumes[ordinal]]; }
  bool operator==(const VolumeTable&) const = default;
};

// A drive behind USB, unless it is a CD-ROM or reached through a further bus.
bool IsUsbDrive(EFI_HANDLE handle);

// False when there is no volume.
bool EnumerateVolumes(VolumeTable& table);

// The table that the pages share: filled by ScanVolumes (EFI_UNSUPPORTED when there is no volume) until FreeVolumes.
const VolumeTable& Volumes();
EFI_STATUS ScanVolumes();
void FreeVolumes();
// Whether file systems have come or gone since the table was filled: cheap enough to ask every second.
bool VolumesChanged();

// What a long file name cannot hold besides control characters (Microsoft FAT specification, section 7).
inline constexpr StringView kCharactersFatRefuses = u"\\/:*?\"<>|";

// The N of fsN:\folder\file.
std::optional<size_t> VolumeIndexFromPath(StringView path);

// `status` says why nothing opened: EFI_BAD_BUFFER_SIZE for a path longer than the file system takes.
File OpenVolumeFile(const VolumeTable& table, StringView path, FileMode mode, EFI_STATUS* status = nullptr);

// The whole of a file, which is closed again before anything is shown: a stick pulled out meanwhile can then leave
// the machine. Tests false when nothing was read; `status` says why.
Buffer ReadVolumeFile(const VolumeTable& table, StringView path, EFI_STATUS* status);

using DirectoryListing = std::vector<DirectoryEntry>;

// Every directory but ".", and the files whose names contain either pattern. Nothing when the directory does not open
// or cannot be read to its end; `status` then says why. `whileReading` is called now and then, for a busy sign.
std::optional<DirectoryListing> ListDirectory(const VolumeTable& table, StringView path, StringView pattern,
                                              StringView otherPattern, EFI_STATUS* status = nullptr,
                                              const std::function<void()>& whileReading = {});

// Forgets the volumes, as at power-on.
void ResetVolumeTableState();

}  // namespace orvo
