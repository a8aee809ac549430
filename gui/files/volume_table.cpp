// Lists the volumes, names them for the pages, and opens and lists files by their fsN: paths.
#include "gui/files/volume_table.h"

#include <algorithm>

#include "base/debug.h"
#include "base/device_path.h"
#include "base/format.h"
#include "base/protocols.h"
#include "base/state_reset.h"
#include "gui/files/oem_text.h"
#include "uefi/usb2_hc.h"

namespace orvo {
namespace {

constexpr size_t kMaxListedEntries = 0xFFFF;  // All that a FAT directory can hold; a damaged one may never end.
// FAT holds a path to 260 units with its drive letter, colon and terminator. The platform's driver counts the whole
// path from the root, also when a file is opened from a folder, and takes 257 units at most.
constexpr size_t kLongestFatPath = 257;

VolumeTable gVolumeTable;

StringView TrimChar(StringView text, char16_t character) {
  while (text.starts_with(character)) text.remove_prefix(1);
  while (text.ends_with(character)) text.remove_suffix(1);
  return text;
}

}  // namespace

bool IsUsbDrive(EFI_HANDLE handle) {
  const DevicePath path = DevicePath::OfHandle(handle).value_or(DevicePath());
  bool isUsb = false;
  for (const DevicePathNode& node : path.Nodes()) {
    if (node.Is(MEDIA_DEVICE_PATH, MEDIA_CDROM_DP)) return false;
    if (node.type != MESSAGING_DEVICE_PATH) continue;
    if (node.subType != MSG_USB_DP) break;
    isUsb = true;
  }
  return isUsb;
}

namespace {

// A stick pulled out while a read of the platform's was in flight may keep its handles for good: the recovery from the
// read that timed out loses the news of the pull. The root hub port that it was in still tells (UEFI 2.10, 17.1).
bool HasLeftItsPort(EFI_HANDLE volume) {
  const std::optional<DevicePath> path = DevicePath::OfHandle(volume);
  const EFI_DEVICE_PATH_PROTOCOL* rest = path ? path->Get() : nullptr;
  EFI_HANDLE controller = nullptr;
  if (!rest || EFI_ERROR(gBS->LocateDevicePath(&EFI_USB2_HC_PROTOCOL::kGuid, &rest, &controller))) return false;
  auto* host = ProtocolOn<EFI_USB2_HC_PROTOCOL>(controller);
  if (!host || rest->Type != MESSAGING_DEVICE_PATH || rest->SubType != MSG_USB_DP) return false;
  const uint8_t port = reinterpret_cast<const USB_DEVICE_PATH*>(rest)->ParentPortNumber;
  EFI_USB_PORT_STATUS status{};
  return !EFI_ERROR(host->GetRootHubPortStatus(host, port, &status)) && !(status.PortStatus & USB_PORT_STAT_CONNECTION);
}

// The volumes in the order of their handles, without those of sticks that have gone.
std::vector<EFI_HANDLE> PresentVolumes() {
  std::vector<EFI_HANDLE> volumes = HandlesWith<EFI_SIMPLE_FILE_SYSTEM_PROTOCOL>();
  std::erase_if(volumes, [](EFI_HANDLE volume) { return IsUsbDrive(volume) && HasLeftItsPort(volume); });
  return volumes;
}

Volume DescribeVolume(EFI_HANDLE handle, size_t number) {
  const File root = File::OpenRoot(handle);
  Volume volume{handle, IsUsbDrive(handle), Format(u"fs%d:\\", number), DecodeOemText(root.VolumeLabel())};
  DebugPrint("volumes: %s\n", volume.NameAndLabel().c_str());
  volume.sizeLabel = volume.usbLabel = volume.NameAndLabel();
  if (const std::optional<EFI_FILE_SYSTEM_INFO> info = root.VolumeInfo()) {
    const uint64_t megabytes = info->VolumeSize / kMiB;
    volume.sizeLabel = Format(u"%s [%d MB]", volume.NameAndLabel(), megabytes);
    if (volume.isUsb) volume.usbLabel = Format(u"%s [%s %d MB]", volume.NameAndLabel(), u"USB", megabytes);
  }
  return volume;
}

}  // namespace

bool EnumerateVolumes(VolumeTable& table) {
  table = {};
  for (EFI_HANDLE handle : PresentVolumes()) {
    const size_t number = table.volumes.size();
    table.volumes.push_back(DescribeVolume(handle, number));
    if (table.volumes.back().isUsb) table.usbVolumes.push_back(number);
  }
  return !table.volumes.empty();
}

const VolumeTable& Volumes() { return gVolumeTable; }

EFI_STATUS ScanVolumes() { return EnumerateVolumes(gVolumeTable) ? EFI_SUCCESS : EFI_UNSUPPORTED; }

void FreeVolumes() { gVolumeTable = {}; }

bool VolumesChanged() {
  const std::vector<EFI_HANDLE> handles = PresentVolumes();
  const std::vector<Volume>& volumes = gVolumeTable.volumes;
  return !std::equal(handles.begin(), handles.end(), volumes.begin(), volumes.end(),
                     [](EFI_HANDLE handle, const Volume& volume) { return handle == volume.handle; });
}

std::optional<size_t> VolumeIndexFromPath(StringView path) {
  const size_t colon = path.find(u':');
  if (colon == StringView::npos) return std::nullopt;
  return ParseUnsigned(Trim(TrimChar(TrimChar(path.substr(0, colon), u'f'), u's')));
}

File OpenVolumeFile(const VolumeTable& table, StringView path, FileMode mode, EFI_STATUS* status) {
  const std::optional<size_t> number = VolumeIndexFromPath(path);
  const size_t rootStart = path.find(u'\\');
  if (status) *status = EFI_NOT_FOUND;
  if (!number || *number >= table.volumes.size() || rootStart == StringView::npos) return {};
  const File root = File::OpenRoot(table.volumes[*number].handle);
  if (status && !root) *status = EFI_NO_MEDIA;  // The drive has gone.
  if (!root) return {};
  const StringView fromRoot = path.substr(rootStart);
  EFI_STATUS result = EFI_SUCCESS;
  File file = root.Open(fromRoot, mode, &result);
  if (result == EFI_INVALID_PARAMETER && fromRoot.size() > kLongestFatPath) result = EFI_BAD_BUFFER_SIZE;
  if (status) *status = result;
  return file;
}

Buffer ReadVolumeFile(const VolumeTable& table, StringView path, EFI_STATUS* status) {
  const File file = OpenVolumeFile(table, path, FileMode::Read, status);
  return file ? ReadWholeFile(file, status) : Buffer();
}

std::optional<DirectoryListing> ListDirectory(const VolumeTable& table, StringView path, StringView pattern,
                                              StringView otherPattern, EFI_STATUS* status,
                                              const std::function<void()>& whileReading) {
  constexpr size_t kEntriesBetweenCalls = 16;
  EFI_STATUS ignored = EFI_SUCCESS;
  EFI_STATUS& result = status ? *status : ignored;
  const File directory = OpenVolumeFile(table, path, FileMode::Read, &result);
  if (!directory) return std::nullopt;
  DirectoryListing listing;
  std::optional<DirectoryEntry> entry;
  for (size_t read = 0; read < kMaxListedEntries; ++read) {
    if (whileReading && read % kEntriesBetweenCalls == 0) whileReading();
    result = directory.ReadEntry(entry);
    if (EFI_ERROR(result)) return std::nullopt;
    if (!entry) break;
    const bool matches = entry->name.find(pattern) != String::npos || entry->name.find(otherPattern) != String::npos;
    if (entry->name != u"." && (entry->isDirectory || matches)) listing.push_back(std::move(*entry));
  }
  return listing;
}

void ResetVolumeTableState() { gVolumeTable = {}; }

const StateReset kStateReset{StateLayer::Gui, StateLife::Boot, ResetVolumeTableState,
                             [] { return AreDefault(gVolumeTable); }};

}  // namespace orvo
