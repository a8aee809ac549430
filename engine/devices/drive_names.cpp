#include "engine/devices/drive_names.h"

#include <algorithm>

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

namespace orvo {
namespace {

constexpr uint32_t kUnknownBlockSize = 0xFFFF;
constexpr size_t kLongestModel = 99;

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

// The description followed by the drive's connector and model, as far as they are known.
String NameAfterDrive(EFI_HANDLE disk, const String& description) {
  const String model = GetDriveModelText(disk);
  const std::optional<uint8_t> connector = IsInM2Socket(disk) ? kM2Connector : GetSataPortNumber(disk);
  if (connector == kM2Connector) return Format(u"%s (M.2: %s)", description, model);
  if (connector) return Format(u"%s (SATA6G_%d: %s)", description, *connector + 1, model);
  return model.empty() ? description : Format(u"%s (%s)", description, model);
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

std::optional<String> BuildDriveOptionName(const DevicePath& shortPath, const String& description) {
  // A partition that no disk has any more is as absent as one without a file system.
  if (!IsHardDriveShortForm(shortPath)) return std::nullopt;
  const std::optional<DevicePath> path = ExpandHardDrivePath(shortPath);
  if (!path || !path->Locate(EFI_SIMPLE_FILE_SYSTEM_PROTOCOL::kGuid)) {
    return Format(u"%s (Drive not present)", description);
  }

  EFI_HANDLE partition = path->Locate(EFI_BLOCK_IO_PROTOCOL::kGuid);
  EFI_HANDLE disk = GetWholeDiskHandle(partition);
  if (disk == partition) return std::nullopt;

  return NameAfterDrive(disk, description);
}

// Two sticks of one make tell apart by the port that each is plugged into, as legacy boot's "USB %d" does.
String NameAfterUsbPort(EFI_HANDLE disk, uint8_t port, const String& description) {
  const String location = Format(GetHiiString(Str::LocationUsb), port);
  const String model = GetDriveModelText(disk);
  return model.empty() ? Format(u"%s (%s)", description, location)
                       : Format(u"%s (%s: %s)", description, location, model);
}

std::optional<String> BuildDiscOptionName(const DevicePath& path, const String& description) {
  EFI_HANDLE drive = path.LocateExactly(EFI_BLOCK_IO_PROTOCOL::kGuid);
  const std::optional<uint8_t> usbPort = UsbPortOf(path);
  if (!drive || (IsPartition(drive) && !usbPort)) return std::nullopt;
  if (usbPort) return NameAfterUsbPort(GetWholeDiskHandle(drive), *usbPort, WithoutTrailingBlanks(description));
  return NameAfterDrive(drive, WithoutTrailingBlanks(description));
}

void RenameDriveBootOptions() {
  for (BootOptionEntry& option : BootOptions().entries) {
    if (option.namedAfterDrive) continue;
    const bool onPartition = IsHardDriveShortForm(option.devicePath);
    if (std::optional<String> name = onPartition ? BuildDriveOptionName(option.devicePath, option.description)
                                                 : BuildDiscOptionName(option.devicePath, option.description)) {
      DebugPrint("boot options: %04X is \"%s\"\n", option.number, name->c_str());
      option.description = std::move(*name);
      option.namedAfterDrive = true;
    }
  }
}

}  // namespace orvo
