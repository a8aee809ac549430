#include "tests/fake/file_system.h"

#include <list>
#include <set>

#include "base/protocols.h"
#include "tests/fake/boot_services.h"
#include "tests/fake/runtime_services.h"

namespace orvo::fake {
namespace {

struct MountedDrive : EFI_SIMPLE_FILE_SYSTEM_PROTOCOL {
  Drive drive;
};

struct OpenFile : EFI_FILE_PROTOCOL {
  Drive* drive;
  String path;  // Empty for the root.
  bool writable;
  uint64_t position = 0;

  bool IsFolder() const { return !drive->files.contains(path); }
  Bytes& Contents() const { return drive->files.at(path); }
};

OpenFile& Self(EFI_FILE_PROTOCOL* file) { return *static_cast<OpenFile*>(file); }

EFI_FILE_PROTOCOL* NewFile(Drive& drive, String path, bool writable);

uint64_t FreeSpace(const Drive& drive) {
  uint64_t used = 0;
  for (const auto& [path, contents] : drive.files) used += contents.size();
  return drive.capacity - std::min(used, drive.capacity);
}

String ParentOf(const String& path) { return path.substr(0, path.empty() ? 0 : path.rfind(u'\\')); }

String Resolve(String folder, StringView name) {
  if (name.starts_with(u'\\')) folder.clear();
  while (!name.empty()) {
    const StringView part = TakeUntil(name, u'\\');
    if (part == u"..") {
      folder = ParentOf(folder);
    } else if (!part.empty() && part != u".") {
      folder += u'\\' + String(part);
    }
  }
  return folder;
}

// Like FAT, a folder other than the root begins with "." and "..". Empty when there is no such folder.
std::vector<String> NamesIn(const Drive& drive, const String& folder) {
  std::set<String> names;
  for (const auto& [path, contents] : drive.files) {
    if (!path.starts_with(folder + u'\\')) continue;
    StringView rest = StringView(path).substr(folder.size() + 1);
    names.emplace(TakeUntil(rest, u'\\'));
    if (!folder.empty()) names.insert({u".", u".."});
  }
  return {names.begin(), names.end()};
}

bool IsFolder(const Drive& drive, const String& path) { return path.empty() || !NamesIn(drive, path).empty(); }

Bytes Describe(const Drive& drive, const String& path, StringView name) {
  const bool isFile = drive.files.contains(path);
  const uint64_t size = isFile ? drive.files.at(path).size() : 0;
  const EFI_TIME time = Runtime().time;
  const EFI_FILE_INFO info{sizeof(info) + (name.size() + 1) * sizeof(char16_t), size, size, time, time, time,
                           isFile ? EFI_FILE_ARCHIVE : EFI_FILE_DIRECTORY};
  return ByteWriter().Write(info).TerminatedString(name).Finish();
}

EFI_STATUS EFIAPI Open(EFI_FILE_PROTOCOL* folder, EFI_FILE_PROTOCOL** file, const char16_t* name, uint64_t mode,
                       uint64_t) {
  constexpr size_t kLongestPath = 257;  // Counted from the root, whatever folder it is opened from, as FAT does.
  Drive& drive = *Self(folder).drive;
  const String path = Resolve(Self(folder).path, name);
  if (path.size() > kLongestPath) return EFI_INVALID_PARAMETER;
  if ((mode & EFI_FILE_MODE_WRITE) && drive.readOnly) return EFI_WRITE_PROTECTED;
  if (!drive.files.contains(path) && !IsFolder(drive, path)) {
    if (!(mode & EFI_FILE_MODE_CREATE) || !IsFolder(drive, ParentOf(path))) return EFI_NOT_FOUND;
    if (ParentOf(path).empty() && drive.rootNames && NamesIn(drive, {}).size() >= *drive.rootNames)
      return EFI_VOLUME_FULL;
    drive.files[path];
  }
  *file = NewFile(drive, path, mode & EFI_FILE_MODE_WRITE);
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI Close(EFI_FILE_PROTOCOL* file) {
  --Self(file).drive->openFiles;
  delete &Self(file);
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI Delete(EFI_FILE_PROTOCOL* file) {
  const bool deleted = Self(file).writable && Self(file).drive->files.erase(Self(file).path) != 0;
  Close(file);
  return deleted ? EFI_SUCCESS : EFI_WARN_DELETE_FAILURE;
}

EFI_STATUS ReadFolder(OpenFile& folder, size_t* size, void* buffer) {
  if (folder.drive->listedEntries && folder.position >= *folder.drive->listedEntries) return EFI_NO_MEDIA;
  const std::vector<String> names = NamesIn(*folder.drive, folder.path);
  if (folder.position >= names.size()) return CopyOut({}, size, buffer);
  const String& name = names[folder.position];
  const EFI_STATUS status = CopyOut(Describe(*folder.drive, Resolve(folder.path, name), name), size, buffer);
  if (!EFI_ERROR(status)) ++folder.position;
  return status;
}

EFI_STATUS EFIAPI Read(EFI_FILE_PROTOCOL* self, size_t* size, void* buffer) {
  OpenFile& file = Self(self);
  if (file.IsFolder()) return ReadFolder(file, size, buffer);
  if (file.position > file.Contents().size()) return EFI_DEVICE_ERROR;
  *size = CopyBytes({static_cast<uint8_t*>(buffer), *size}, ByteSpan(file.Contents()).subspan(file.position));
  file.position += *size;
  return EFI_SUCCESS;
}

EFI_STATUS Resize(OpenFile& file, uint64_t size) {
  if (file.IsFolder()) return EFI_UNSUPPORTED;
  if (!file.writable) return EFI_ACCESS_DENIED;
  if (size > file.Contents().size() + FreeSpace(*file.drive)) return EFI_VOLUME_FULL;
  file.Contents().resize(size);
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI Write(EFI_FILE_PROTOCOL* self, size_t* size, const void* buffer) {
  OpenFile& file = Self(self);
  const ByteSpan data = BytesAt(buffer, std::exchange(*size, 0));
  const EFI_STATUS status =
      Resize(file, file.IsFolder() ? 0 : std::max(file.Contents().size(), file.position + data.size()));
  if (EFI_ERROR(status)) return status;
  *size = CopyBytes(MutableByteSpan(file.Contents()).subspan(file.position), data);
  file.position += *size;
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI GetPosition(EFI_FILE_PROTOCOL* file, uint64_t* position) {
  *position = Self(file).position;
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI SetPosition(EFI_FILE_PROTOCOL* file, uint64_t position) {
  if (Self(file).IsFolder() && position != 0) return EFI_UNSUPPORTED;
  Self(file).position = position == UINT64_MAX ? Self(file).Contents().size() : position;
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI GetInfo(EFI_FILE_PROTOCOL* self, const EFI_GUID* type, size_t* size, void* buffer) {
  const OpenFile& file = Self(self);
  const Drive& drive = *file.drive;
  if (*type == EFI_FILE_INFO::kGuid)
    return CopyOut(Describe(drive, file.path, StringView(file.path).substr(file.path.rfind(u'\\') + 1)), size, buffer);
  if (*type != EFI_FILE_SYSTEM_INFO::kGuid) return EFI_UNSUPPORTED;
  const EFI_FILE_SYSTEM_INFO info{sizeof(info) + (drive.label.size() + 1) * sizeof(char16_t),
                                  drive.readOnly,
                                  {},
                                  drive.capacity,
                                  FreeSpace(drive),
                                  512};
  return CopyOut(ByteWriter().Write(info).TerminatedString(drive.label).Finish(), size, buffer);
}

EFI_STATUS EFIAPI SetInfo(EFI_FILE_PROTOCOL* file, const EFI_GUID* type, size_t size, const void* buffer) {
  const std::optional<EFI_FILE_INFO> info = LoadAt<EFI_FILE_INFO>(BytesAt(buffer, size));
  return *type == EFI_FILE_INFO::kGuid && info ? Resize(Self(file), info->FileSize) : EFI_UNSUPPORTED;
}

EFI_STATUS EFIAPI Flush(EFI_FILE_PROTOCOL*) { return EFI_SUCCESS; }

EFI_FILE_PROTOCOL* NewFile(Drive& drive, String path, bool writable) {
  ++drive.openFiles;
  return new OpenFile{{0, Open, Close, Delete, Read, Write, GetPosition, SetPosition, GetInfo, SetInfo, Flush},
                      &drive,
                      std::move(path),
                      writable};
}

EFI_STATUS EFIAPI OpenVolume(EFI_SIMPLE_FILE_SYSTEM_PROTOCOL* self, EFI_FILE_PROTOCOL** root) {
  Drive& drive = static_cast<MountedDrive*>(self)->drive;
  if (drive.broken) return EFI_DEVICE_ERROR;
  *root = NewFile(drive, {}, false);
  return EFI_SUCCESS;
}

std::list<MountedDrive>& Drives() { return Singleton<std::list<MountedDrive>>(); }

}  // namespace

Drive& AddDrive(const DevicePath& path) {
  MountedDrive& mounted = Drives().emplace_back(MountedDrive{{0, OpenVolume}});
  mounted.drive.handle = InstallDevicePath(path);
  Install<EFI_SIMPLE_FILE_SYSTEM_PROTOCOL>(mounted.drive.handle, mounted);
  return mounted.drive;
}

Drive& AddDrive(DriveBus bus) {
  const auto port = static_cast<uint8_t>(Drives().size());
  DevicePath path;
  path.Append(ACPI_DEVICE_PATH, ACPI_DP, Bytes{0xD0, 0x41, 0x03, 0x0A, 0, 0, 0, 0})
      .Append(HARDWARE_DEVICE_PATH, HW_PCI_DP, Bytes{0, 2});
  if (bus == DriveBus::Sata) {
    path.Append(MESSAGING_DEVICE_PATH, MSG_SATA_DP, Bytes{port, 0, 0xFF, 0xFF, 0, 0});
  } else {
    path.Append(MESSAGING_DEVICE_PATH, MSG_USB_DP, Bytes{port, 0});
  }
  if (bus == DriveBus::UsbCdRom) return AddDrive(path.Append(MEDIA_DEVICE_PATH, MEDIA_CDROM_DP, Bytes(20)));
  const HARDDRIVE_DEVICE_PATH partition{.PartitionNumber = 1, .Signature = {port}};
  return AddDrive(
      path.Append(MEDIA_DEVICE_PATH, MEDIA_HARDDRIVE_DP, AsBytes(partition).subspan(sizeof(partition.Header))));
}

void Unplug(Drive& drive) { Uninstall(drive.handle, *ProtocolOn<EFI_SIMPLE_FILE_SYSTEM_PROTOCOL>(drive.handle)); }

}  // namespace orvo::fake
