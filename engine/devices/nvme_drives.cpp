// The model comes from the Identify Controller data (NVM Express Base 2.0, section 5.17.2.1), asked for through the
// platform's NVM Express Pass Thru protocol (UEFI 2.10, section 13.15).
#include "engine/devices/nvme_drives.h"

#include <algorithm>

#include "base/device_path.h"
#include "base/pool.h"
#include "base/protocols.h"
#include "engine/devices/sata_ports.h"
#include "uefi/block_io.h"
#include "uefi/nvme_pass_thru.h"

namespace orvo {
namespace {

constexpr uint8_t kIdentifyOpcode = 0x06;
constexpr uint32_t kIdentifyController = 1;  // CNS, in CDW10.
constexpr uint32_t kIdentifySize = 4096;
constexpr size_t kModelOffset = 24;
constexpr size_t kModelSize = 40;
constexpr uint64_t kTwoSeconds = 20'000'000;  // In the protocol's units of 100 ns.

std::optional<DevicePath> NamespacePath(EFI_HANDLE disk) {
  std::optional<DevicePath> path = DevicePath::OfHandle(disk);
  const std::optional<DevicePathNode> last = path ? path->LastNode() : std::nullopt;
  if (!last || !last->Is(MESSAGING_DEVICE_PATH, MSG_NVME_NAMESPACE_DP)) return std::nullopt;
  return path;
}

std::optional<Buffer> IdentifyController(EFI_NVM_EXPRESS_PASS_THRU_PROTOCOL& nvme) {
  const size_t align = std::max<size_t>(nvme.Mode ? nvme.Mode->IoAlign : 0, 1);
  Buffer buffer = Buffer::Allocate(kIdentifySize + align);
  if (!buffer) return std::nullopt;
  auto* data = reinterpret_cast<uint8_t*>((reinterpret_cast<uintptr_t>(buffer.data()) + align - 1) / align * align);

  EFI_NVM_EXPRESS_COMMAND command{.Cdw0 = kIdentifyOpcode, .Flags = CDW10_VALID, .Cdw10 = kIdentifyController};
  EFI_NVM_EXPRESS_COMPLETION completion{};
  EFI_NVM_EXPRESS_PASS_THRU_COMMAND_PACKET packet{.CommandTimeout = kTwoSeconds,
                                                  .TransferBuffer = data,
                                                  .TransferLength = kIdentifySize,
                                                  .QueueType = NVME_ADMIN_QUEUE,
                                                  .NvmeCmd = &command,
                                                  .NvmeCompletion = &completion};
  if (EFI_ERROR(nvme.PassThru(&nvme, 0, &packet, nullptr)) || packet.TransferLength < kModelOffset + kModelSize) {
    return std::nullopt;
  }
  if (data != buffer.data()) std::copy(data, data + kIdentifySize, buffer.data());
  return buffer;
}

EFI_NVM_EXPRESS_PASS_THRU_PROTOCOL* ControllerOf(const DevicePath& path) {
  return ProtocolOn<EFI_NVM_EXPRESS_PASS_THRU_PROTOCOL>(path.Locate(EFI_NVM_EXPRESS_PASS_THRU_PROTOCOL::kGuid));
}

// The disks that the platform made of a controller's namespaces. Its pass-thru protocol is no help here: the platform's
// GetNextNamespace counts up to the number of namespaces that the controller can have (NN of Identify Controller),
// active or not, which is 256 for QEMU's.
size_t CountNamespaceDisks(const DevicePath& controller) {
  size_t count = 0;
  for (EFI_HANDLE disk : HandlesWith<EFI_BLOCK_IO_PROTOCOL>()) {
    const std::optional<DevicePath> path = NamespacePath(disk);
    if (path && path->Parent() == controller) ++count;
  }
  return count;
}

}  // namespace

std::optional<uint32_t> NamespaceAmongOthers(EFI_HANDLE disk) {
  const std::optional<DevicePath> path = NamespacePath(disk);
  if (!path || CountNamespaceDisks(path->Parent()) < 2) return std::nullopt;
  const std::optional<NVME_NAMESPACE_DEVICE_PATH> node = path->LastNode()->As<NVME_NAMESPACE_DEVICE_PATH>();
  return node ? std::optional<uint32_t>(node->NamespaceId) : std::nullopt;
}

std::optional<String> ReadNvmeModel(EFI_HANDLE disk) {
  const std::optional<DevicePath> path = NamespacePath(disk);
  auto* nvme = path ? ControllerOf(*path) : nullptr;
  const std::optional<Buffer> identity = nvme ? IdentifyController(*nvme) : std::nullopt;
  if (!identity) return std::nullopt;
  const String model = ToUtf16(Trim(FieldText(AsAscii(identity->Span()).data() + kModelOffset, kModelSize)));
  return model.empty() ? std::nullopt : std::optional<String>(model);
}

bool IsInM2Socket(EFI_HANDLE disk) {
  const std::optional<DevicePath> path = NamespacePath(disk);
  if (!path) return false;
  std::vector<PCI_DEVICE_PATH> bridges;
  for (const DevicePathNode& node : path->Nodes()) {
    if (node.Is(HARDWARE_DEVICE_PATH, HW_PCI_DP)) bridges.push_back(*node.As<PCI_DEVICE_PATH>());
  }
  return bridges.size() == 1 && bridges[0].Device == kM2SocketPciDevice && bridges[0].Function == 0;
}

}  // namespace orvo
