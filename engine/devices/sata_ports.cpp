#include "engine/devices/sata_ports.h"

#include "base/containers.h"
#include "base/device_path.h"
#include "base/hardware.h"
#include "base/protocols.h"
#include "uefi/disk_info.h"
#include "uefi/pci_io.h"

namespace orvo {
namespace {

// Device id in the upper half, vendor id in the lower.
constexpr uint32_t kChipsetControllers[] = {0x43B51022, 0x43B61022, 0x43B71022, 0x43B81022, 0x43C81022};
constexpr uint16_t kCpuControllerDeviceIds[] = {0x7901, 0x7904};
constexpr uint8_t kChipsetFunction = 1;

// In IDE mode the ports from 4 on belong to a second PCI function.
constexpr uint8_t kSecondIdeFunction = 5;
constexpr uint32_t kPortsPerIdeFunction = 4;

struct CpuController {
  uint8_t device;
  uint8_t function;
  M2Pin pin;
  uint32_t m2Port;
};

constexpr CpuController kCpuControllers[] = {
    {0x11, 0, M2Pin::ControllerOnRootBus, 1},
    {0, 2, M2Pin::ControllerBehindBridge, 3},
    {0, 0, M2Pin::ControllerBehindBridge, 1},
};

bool IsPinActive(uintptr_t pin) { return !(hardware::ReadMmio<uint8_t>(pin) & gpio::kInactiveBits); }

uint32_t ReadControllerId(const DevicePath& disk) {
  auto* pci = ProtocolOn<EFI_PCI_IO_PROTOCOL>(disk.Locate(EFI_PCI_IO_PROTOCOL::kGuid));
  uint32_t id = 0;
  return pci && !EFI_ERROR(pci->Pci.Read(pci, EfiPciIoWidthUint32, 0, 1, &id)) ? id : 0;
}

std::optional<uint8_t> AhciConnector(const PCI_DEVICE_PATH& pci, uint32_t id, uint32_t port) {
  if (pci.Device == 0 && pci.Function == kChipsetFunction && Contains(kChipsetControllers, id)) {
    return ConnectorOfPort(kChipsetPortMap, port);
  }
  const CpuController* cpu = FindIf(kCpuControllers, [&pci](const CpuController& at) {
    return at.device == pci.Device && at.function == pci.Function;
  });
  // Behind a bridge, the address alone could be that of any add-in card.
  if (!cpu || (cpu->device == 0 && !Contains(kCpuControllerDeviceIds, id >> 16))) return std::nullopt;
  if (port == cpu->m2Port && M2SocketUsesSata(cpu->pin)) return kM2Connector;
  return ConnectorOfPort(kCpuPortMap, port);
}

}  // namespace

bool M2SocketUsesSata(M2Pin pin) {
  return IsPinActive(static_cast<uintptr_t>(pin)) && IsPinActive(gpio::kM2SataSelect);
}

std::optional<uint8_t> GetSataPortNumber(EFI_HANDLE disk) {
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

  const uint32_t port = channel + 2 * device + (controller->Function == kSecondIdeFunction ? kPortsPerIdeFunction : 0);
  return port < kM2Connector ? std::optional<uint8_t>(port) : std::nullopt;
}

}  // namespace orvo
