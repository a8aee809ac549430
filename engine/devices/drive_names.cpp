#include "engine/devices/drive_names.h"

#include <algorithm>
#include <cstring>

#include "base/containers.h"
#include "base/debug.h"
#include "base/format.h"
#include "base/protocols.h"
#include "engine/boot/boot_options.h"
#include "engine/boot/short_form.h"
#include "engine/devices/nvme_drives.h"
#include "engine/devices/sata_ports.h"
#include "engine/devices/usb_drives.h"
#include "engine/health/controller_names.h"
#include "engine/strings/hii_strings.h"
#include "uefi/block_io.h"
#include "uefi/file_system.h"
#include "uefi/partition_info.h"

namespace orvo {
namespace {

constexpr uint32_t kUnknownBlockSize = 0xFFFF;
constexpr size_t kLongestModel = 99;
constexpr size_t kPartitionNameOffset =
    offsetof(EFI_PARTITION_INFO_PROTOCOL, Info) + offsetof(EFI_PARTITION_ENTRY, PartitionName);

bool IsPartition(EFI_HANDLE handle) {
  const auto* blocks = ProtocolOn<EFI_BLOCK_IO_PROTOCOL>(handle);
  return blocks && blocks->Media->LogicalPartition;
}

bool IsDriveNode(const DevicePathNode& node) {
  if (node.type != MESSAGING_DEVICE_PATH) return node.Is(BBS_DEVICE_PATH, kLegacyDriveSubType);
  return node.subType == MSG_ATAPI_DP || node.subType == MSG_USB_DP || node.subType == MSG_SATA_DP ||
         node.subType == MSG_NVME_NAMESPACE_DP;
}

std::optional<String> GetMediaSizeText(const DevicePath& path) {
  const auto* blocks = ProtocolOn<EFI_BLOCK_IO_PROTOCOL>(GetWholeDiskHandle(path.Locate(EFI_BLOCK_IO_PROTOCOL::kGuid)));
  if (!blocks || !blocks->Media->MediaPresent || blocks->Media->BlockSize == kUnknownBlockSize) return std::nullopt;
  return Format(u" (%ldMB) ", (blocks->Media->LastBlock + 1) * blocks->Media->BlockSize / kMiB);
}

// A disk is usually named by the driver of the controller that made it.
std::optional<String> AskParentsForName(EFI_HANDLE disk) {
  DevicePath path = DevicePath::OfHandle(disk).value_or(DevicePath());
  while (!path.IsEmpty()) {
    path = path.Parent();
    EFI_HANDLE parent = path.Locate(EFI_DEVICE_PATH_PROTOCOL::kGuid);
    if (std::optional<String> name = parent ? GetControllerNameFromDrivers(parent, disk) : std::nullopt) return name;
  }
  return std::nullopt;
}

// The HBA port of a drive on a SATA controller (UEFI 2.10, section 10.3.4.6).
std::optional<uint16_t> SataPortOf(EFI_HANDLE disk) {
  const std::optional<DevicePath> path = DevicePath::OfHandle(disk);
  const std::optional<DevicePathNode> last = path ? path->LastNode() : std::nullopt;
  const std::optional<SATA_DEVICE_PATH> node =
      last && last->Is(MESSAGING_DEVICE_PATH, MSG_SATA_DP) ? last->As<SATA_DEVICE_PATH>() : std::nullopt;
  return node ? std::optional<uint16_t>(node->HBAPortNumber) : std::nullopt;
}

// The model, and what tells the drive apart from the other namespaces of its controller and the option's partition
// from the drive's others: "model, NSID 2, label".
String DriveIdentity(EFI_HANDLE disk, StringView partition) {
  String identity = GetDriveModelText(disk);
  const auto add = [&identity](StringView part) {
    if (part.empty()) return;
    if (!identity.empty()) identity += u", ";
    identity += part;
  };
  if (const std::optional<uint32_t> space = NamespaceAmongOthers(disk))
    add(Format(GetHiiString(Str::DriveNamespace), *space));
  add(partition);
  return identity;
}

// The description followed by the drive's connector and model, as far as they are known. A drive on a port that
// leads to no connector of the board is named by its port.
String NameAfterDrive(EFI_HANDLE disk, const String& description, StringView partition) {
  const String identity = DriveIdentity(disk, partition);
  const std::optional<uint8_t> connector = IsInM2Socket(disk) ? kM2Connector : GetSataPortNumber(disk);
  if (connector == kM2Connector) return Format(u"%s (M.2: %s)", description, identity);
  if (connector) return Format(u"%s (SATA6G_%d: %s)", description, *connector + 1, identity);
  if (const std::optional<uint16_t> port = SataPortOf(disk)) {
    const String location = Format(GetHiiString(Str::LocationSata), *port);
    return identity.empty() ? Format(u"%s (%s)", description, location)
                            : Format(u"%s (%s: %s)", description, location, identity);
  }
  return identity.empty() ? description : Format(u"%s (%s)", description, identity);
}

// A GPT partition's name (UEFI 2.10, section 5.3.3); else its number, as the hard-drive node gives it.
String PartitionText(EFI_HANDLE partition) {
  const auto* info = ProtocolOn<EFI_PARTITION_INFO_PROTOCOL>(partition);
  if (info && info->Type == EFI_PARTITION_INFO_PROTOCOL::kTypeGpt) {
    char16_t name[sizeof(EFI_PARTITION_ENTRY::PartitionName) / sizeof(char16_t)];
    std::memcpy(name, reinterpret_cast<const uint8_t*>(info) + kPartitionNameOffset, sizeof name);
    const StringView label = Trim(FieldText(name));
    if (!label.empty()) return String(label);
  }
  const std::optional<DevicePath> path = DevicePath::OfHandle(partition);
  const std::optional<DevicePathNode> last = path ? path->LastNode() : std::nullopt;
  const std::optional<HARDDRIVE_DEVICE_PATH> node =
      last && last->Is(MEDIA_DEVICE_PATH, MEDIA_HARDDRIVE_DP) ? last->As<HARDDRIVE_DEVICE_PATH>() : std::nullopt;
  return node ? Format(GetHiiString(Str::DrivePartition), node->PartitionNumber) : String();
}

// The partition that an option's path leads to; null when it leads to a whole disk or nowhere.
EFI_HANDLE PartitionOf(const BootOptionEntry& option) {
  const std::optional<DevicePath> full =
      IsHardDriveShortForm(option.devicePath) ? ExpandHardDrivePath(option.devicePath) : option.devicePath;
  EFI_HANDLE handle = full ? full->Locate(EFI_BLOCK_IO_PROTOCOL::kGuid) : nullptr;
  return handle && IsPartition(handle) ? handle : nullptr;
}

// The partitions of one disk that boot options lead to.
struct DiskPartitions {
  EFI_HANDLE disk;
  std::vector<EFI_HANDLE> partitions;
};

std::vector<DiskPartitions> FindOptionPartitions() {
  std::vector<DiskPartitions> disks;
  for (const BootOptionEntry& option : BootOptions().entries) {
    EFI_HANDLE partition = PartitionOf(option);
    if (!partition) continue;
    EFI_HANDLE disk = GetWholeDiskHandle(partition);
    auto found =
        std::find_if(disks.begin(), disks.end(), [disk](const DiskPartitions& entry) { return entry.disk == disk; });
    if (found == disks.end()) found = disks.insert(disks.end(), DiskPartitions{disk, {}});
    if (!Contains(found->partitions, partition)) found->partitions.push_back(partition);
  }
  return disks;
}

// The partition's name for an option on a disk with options on more than one of its partitions; else empty.
String PartitionToTellApart(const std::vector<DiskPartitions>& disks, const BootOptionEntry& option) {
  EFI_HANDLE partition = PartitionOf(option);
  if (!partition) return String();
  EFI_HANDLE disk = GetWholeDiskHandle(partition);
  const auto found =
      std::find_if(disks.begin(), disks.end(), [disk](const DiskPartitions& entry) { return entry.disk == disk; });
  return found != disks.end() && found->partitions.size() > 1 ? PartitionText(partition) : String();
}

}  // namespace

String WithoutTrailingBlanks(StringView text) { return String(text.substr(0, text.find_last_not_of(u' ') + 1)); }

EFI_HANDLE GetWholeDiskHandle(EFI_HANDLE handle) {
  EFI_HANDLE disk = handle;
  while (IsPartition(disk)) {
    const std::optional<DevicePath> path = DevicePath::OfHandle(disk);
    disk = path && !path->IsEmpty() ? path->Parent().Locate(EFI_BLOCK_IO_PROTOCOL::kGuid) : nullptr;
  }
  return disk ? disk : handle;
}

std::optional<String> FindSizedDevice(const DevicePath& path) {
  const std::vector<DevicePathNode> nodes = path.Nodes();
  return std::any_of(nodes.begin(), nodes.end(), IsDriveNode) ? GetMediaSizeText(path) : std::nullopt;
}

String GetDriveModelText(EFI_HANDLE handle) {
  EFI_HANDLE disk = GetWholeDiskHandle(handle);
  // The platform's name for an NVMe drive runs its serial number, model and EUI-64 together, each padded.
  if (std::optional<String> model = ReadNvmeModel(disk)) return *model;
  // The platform names a USB drive by its driver alone.
  if (std::optional<String> model = ReadUsbModel(disk)) return *model;
  std::optional<String> name = GetControllerNameFromDrivers(disk, nullptr);
  if (!name) name = AskParentsForName(disk);
  return WithoutTrailingBlanks(name.value_or(u"").substr(0, kLongestModel));
}

std::optional<String> BuildDriveOptionName(const DevicePath& shortPath, const String& description,
                                           StringView partition) {
  // A partition that no disk has any more is as absent as one without a file system.
  if (!IsHardDriveShortForm(shortPath)) return std::nullopt;
  const std::optional<DevicePath> path = ExpandHardDrivePath(shortPath);
  if (!path || !path->Locate(EFI_SIMPLE_FILE_SYSTEM_PROTOCOL::kGuid)) {
    return Format(u"%s (Drive not present)", description);
  }

  EFI_HANDLE volume = path->Locate(EFI_BLOCK_IO_PROTOCOL::kGuid);
  EFI_HANDLE disk = GetWholeDiskHandle(volume);
  if (disk == volume) return std::nullopt;

  return NameAfterDrive(disk, description, partition);
}

// Two sticks of one make tell apart by the port that each is plugged into, as legacy boot's "USB %d" does.
String NameAfterUsbPort(EFI_HANDLE disk, uint8_t port, const String& description, StringView partition) {
  const String location = Format(GetHiiString(Str::LocationUsb), port);
  const String model = DriveIdentity(disk, partition);
  return model.empty() ? Format(u"%s (%s)", description, location)
                       : Format(u"%s (%s: %s)", description, location, model);
}

std::optional<String> BuildDiscOptionName(const DevicePath& path, const String& description, StringView partition) {
  EFI_HANDLE drive = path.LocateExactly(EFI_BLOCK_IO_PROTOCOL::kGuid);
  const std::optional<uint8_t> usbPort = UsbPortOf(path);
  if (!drive || (IsPartition(drive) && !usbPort)) return std::nullopt;
  if (usbPort) {
    return NameAfterUsbPort(GetWholeDiskHandle(drive), *usbPort, WithoutTrailingBlanks(description), partition);
  }
  return NameAfterDrive(drive, WithoutTrailingBlanks(description), partition);
}

void RenameDriveBootOptions() {
  const std::vector<DiskPartitions> disks = FindOptionPartitions();
  for (BootOptionEntry& option : BootOptions().entries) {
    if (option.namedAfterDrive) continue;
    const bool onPartition = IsHardDriveShortForm(option.devicePath);
    const String partition = PartitionToTellApart(disks, option);
    if (std::optional<String> name = onPartition
                                         ? BuildDriveOptionName(option.devicePath, option.description, partition)
                                         : BuildDiscOptionName(option.devicePath, option.description, partition)) {
      DebugPrint("boot options: %04X is \"%s\"\n", option.number, name->c_str());
      option.description = std::move(*name);
      option.namedAfterDrive = true;
    }
  }
}

}  // namespace orvo
