#include "engine/boot/short_form.h"

#include "base/load_option.h"
#include "base/pool.h"
#include "base/protocols.h"
#include "uefi/block_io.h"
#include "uefi/file_system.h"
#include "uefi/usb_io.h"

namespace orvo {
namespace {

constexpr uint16_t kAnyId = 0xFFFF;
constexpr uint8_t kAnyCode = 0xFF;

std::optional<HARDDRIVE_DEVICE_PATH> AsPartition(const std::optional<DevicePathNode>& node) {
  if (!node || !node->Is(MEDIA_DEVICE_PATH, MEDIA_HARDDRIVE_DP)) return std::nullopt;
  return node->As<HARDDRIVE_DEVICE_PATH>();
}

bool IsSamePartition(const HARDDRIVE_DEVICE_PATH& left, const HARDDRIVE_DEVICE_PATH& right) {
  return left.PartitionNumber == right.PartitionNumber && left.SignatureType == right.SignatureType &&
         SameBytes(left.Signature, right.Signature);
}

bool MatchesClass(const DevicePathNode& node, const EFI_USB_DEVICE_DESCRIPTOR& device) {
  ByteReader fields(node.Payload());
  const auto accepts = [](uint16_t wanted, uint16_t any, uint16_t actual) { return wanted == any || wanted == actual; };
  return accepts(fields.U16(), kAnyId, device.IdVendor) && accepts(fields.U16(), kAnyId, device.IdProduct) &&
         accepts(fields.U8(), kAnyCode, device.DeviceClass) && accepts(fields.U8(), kAnyCode, device.DeviceSubClass) &&
         accepts(fields.U8(), kAnyCode, device.DeviceProtocol) && fields.Ok();
}

String ReadSerialNumber(EFI_USB_IO_PROTOCOL& usb, uint8_t stringId) {
  uint16_t* languages = nullptr;
  uint16_t size = 0;
  PoolPtr<char16_t> serial;
  if (stringId == 0 || EFI_ERROR(usb.UsbGetSupportedLanguages(&usb, &languages, &size)) || size == 0) return {};
  if (EFI_ERROR(usb.UsbGetStringDescriptor(&usb, languages[0], stringId, serial.Out()))) return {};
  return String(ViewOf(serial.Get()));
}

bool MatchesWwid(const DevicePathNode& node, EFI_USB_IO_PROTOCOL& usb, const EFI_USB_DEVICE_DESCRIPTOR& device) {
  ByteReader fields(node.Payload());
  fields.Skip(sizeof(uint16_t));  // The interface number.
  return fields.U16() == device.IdVendor && fields.U16() == device.IdProduct && fields.Ok() &&
         LoadString(fields.Rest()) == ReadSerialNumber(usb, device.StrSerialNumber);
}

bool MatchesUsbDevice(const DevicePathNode& node, EFI_HANDLE handle) {
  auto* usb = ProtocolOn<EFI_USB_IO_PROTOCOL>(handle);
  EFI_USB_DEVICE_DESCRIPTOR device{};
  if (!usb || EFI_ERROR(usb->UsbGetDeviceDescriptor(usb, &device))) return false;
  return node.subType == MSG_USB_CLASS_DP ? MatchesClass(node, device) : MatchesWwid(node, *usb, device);
}

bool HasLoader(DevicePath fileSystem) {
  EFI_HANDLE image = nullptr;
  fileSystem.AppendFile(kRemovableMediaLoader);
  const EFI_STATUS status = gBS->LoadImage(true, gImageHandle, fileSystem.Get(), nullptr, 0, &image);
  if (image) gBS->UnloadImage(image);
  return !EFI_ERROR(status);
}

EFI_HANDLE FindFileSystemWithLoader(const DevicePath& device) {
  for (EFI_HANDLE fileSystem : HandlesWith<EFI_SIMPLE_FILE_SYSTEM_PROTOCOL>()) {
    const std::optional<DevicePath> volume = DevicePath::OfHandle(fileSystem);
    if (volume && volume->StartsWith(device) && HasLoader(*volume)) return fileSystem;
  }
  return nullptr;
}

}  // namespace

bool IsHardDriveShortForm(const DevicePath& path) { return AsPartition(path.FirstNode()).has_value(); }

std::optional<DevicePath> ExpandHardDrivePath(const DevicePath& shortPath) {
  const std::optional<HARDDRIVE_DEVICE_PATH> wanted = AsPartition(shortPath.FirstNode());
  if (!wanted) return std::nullopt;

  for (EFI_HANDLE handle : HandlesWith<EFI_BLOCK_IO_PROTOCOL>()) {
    std::optional<DevicePath> path = DevicePath::OfHandle(handle);
    if (!path || !ProtocolOn<EFI_BLOCK_IO_PROTOCOL>(handle)->Media->LogicalPartition) continue;
    const std::optional<HARDDRIVE_DEVICE_PATH> partition = AsPartition(path->LastNode());
    if (!partition || !IsSamePartition(*partition, *wanted)) continue;

    const std::vector<DevicePathNode> nodes = shortPath.Nodes();
    for (const DevicePathNode& node : std::span(nodes).subspan(1)) path->Append(node);
    return path;
  }
  return std::nullopt;
}

EFI_HANDLE FindUsbShortFormDevice(const DevicePath& path) {
  const std::optional<DevicePathNode> node = path.FirstNode();
  if (!node || node->type != MESSAGING_DEVICE_PATH) return nullptr;
  if (node->subType != MSG_USB_CLASS_DP && node->subType != MSG_USB_WWID_DP) return nullptr;

  for (EFI_HANDLE device : HandlesWith<EFI_USB_IO_PROTOCOL>()) {
    const std::optional<DevicePath> devicePath = DevicePath::OfHandle(device);
    if (!devicePath || !MatchesUsbDevice(*node, device)) continue;
    if (EFI_HANDLE fileSystem = FindFileSystemWithLoader(*devicePath)) return fileSystem;
  }
  return nullptr;
}

EFI_HANDLE FindMediaFileSystem(const DevicePath& path) {
  EFI_HANDLE disk = path.LocateExactly(EFI_BLOCK_IO_PROTOCOL::kGuid);
  auto* blocks = disk ? ProtocolOn<EFI_BLOCK_IO_PROTOCOL>(disk) : nullptr;
  if (!blocks || !blocks->Media->RemovableMedia || blocks->Media->LogicalPartition) return nullptr;
  // A read makes the driver notice a disc that was changed, and connecting finds the volumes of the new one.
  if (const Buffer block = Buffer::Allocate(blocks->Media->BlockSize)) {
    blocks->ReadBlocks(blocks, blocks->Media->MediaId, 0, block.size(), block.data());
  }
  gBS->ConnectController(disk, nullptr, nullptr, true);
  return FindFileSystemWithLoader(path);
}

}  // namespace orvo
