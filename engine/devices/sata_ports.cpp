#include "engine/devices/sata_ports.h"

#include "base/containers.h"
#include "base/device_path.h"
#include "base/hardware.h"
#include "base/protocols.h"
#include "uefi/disk_info.h"
#include "uefi/pci_io.h"

namespace orvo {
namespace {

bool IsPinActive(uintptr_t pin) { return !(hardware::ReadMmio<uint8_t>(pin) & gpio::kInactiveBits); }

uint32_t ReadControllerId(const DevicePath& disk) {
  auto* pci = ProtocolOn<EFI_PCI_IO_PROTOCOL>(disk.Locate(EFI_PCI_IO_PROTOCOL::kGuid));
  uint32_t id = 0;
  return pci && !EFI_ERROR(pci->Pci.Read(pci, EfiPciIoWidthUint32, 0, 1, &id)) ? id : 0;
}

std::optional<uint8_t> AhciConnector(const PCI_DEVICE_PATH& pci, uint32_t id, uint32_t port) {
  if (pci.Device == 0 && pci.Function == kChipsetSataFunction && Contains(kChipsetSataIds, id)) {
    return ConnectorOfPort(kChipsetPortMap, port);
  }
  const CpuSataController* cpu = FindIf(kCpuSataControllers, [&pci](const CpuSataController& controller) {
    return controller.Device() == pci.Device && controller.Function() == pci.Function;
  });
  if (!cpu || (cpu->IsBehindBridge() && !Contains(kCpuSataDeviceIds, id >> 16))) return std::nullopt;
  if (port == cpu->m2Port && M2SocketUsesSata(cpu->Pin())) return kM2Connector;
  return ConnectorOfPort(cpu->ports, port);
}

}  // namespace

bool M2SocketUsesSata(M2Pin pin) {
  return IsPinActive(static_cast<uintptr_t>(pin)) && IsPinActive(gpio::kM2SataSelect);
}

namespace {

std::optional<uint8_t> ConnectorOf(EFI_HANDLE disk) {
  const std::optional<DevicePath> path = DevicePath::OfHandle(disk);
  auto* info = ProtocolOn<EFI_DISK_INFO_PROTOCOL>(disk);
  uint32_t channel = 0;
  uint32_t device = 0;
  if (!path || !info || EFI_ERROR(info->WhichIde(info, &channel, &device))) return std::nullopt;

  std::optional<PCI_DEVICE_PATH> controller;
  uint8_t bus = 0;
  for (const DevicePathNode& node : path->Nodes()) {
    if (node.Is(HARDWARE_DEVICE_PATH, HW_PCI_DP)) controller = node.As<PCI_DEVICE_PATH>();
    if (node.type == MESSAGING_DEVICE_PATH) bus = node.subType;
  }
  if (!controller || bus == MSG_NVME_NAMESPACE_DP) return std::nullopt;
  if (bus != MSG_ATAPI_DP) return AhciConnector(*controller, ReadControllerId(*path), channel);

  const uint32_t port = IdeConnector(channel, device, controller->Function);
  return port < kM2Connector ? std::optional<uint8_t>(port) : std::nullopt;
}

}  // namespace

std::optional<uint8_t> GetSataPortNumber(EFI_HANDLE disk) {
  const std::optional<uint8_t> connector = ConnectorOf(disk);
  if (!connector) return std::nullopt;
  for (EFI_HANDLE other : HandlesWith<EFI_DISK_INFO_PROTOCOL>()) {
    if (other == disk) return connector;
    if (ConnectorOf(other) == connector) return std::nullopt;
  }
  return connector;
}

}  // namespace orvo
