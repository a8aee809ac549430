// How this board wires its SATA controllers to the connectors SATA6G_1 to SATA6G_6 and to the M.2 socket.
// A port to another board replaces these tables.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

#include "engine/devices/processor_signature.h"
#include "uefi/board/chipset.h"
#include "uefi/types.h"

namespace orvo {

// Connectors count from 0; the label on the board is one more.
inline constexpr uint8_t kM2Connector = 6;

// The M.2 socket's PCI Express lanes end at this device of the root bus: an NVMe drive there is the socket's.
inline constexpr uint8_t kM2SocketPciDevice = 0x12;

// The label number for each AHCI port of a controller. A port that leads to no connector of the board has none; a
// drive there is named by its port. No two ports of a map share a label, and no two drives share a connector (see
// GetSataPortNumber), so that two drives are never given one name.
inline constexpr uint8_t kNoConnector = 0;
using PortMap = std::array<uint8_t, 8>;

// Leaves each label to the first port that has it: a later port with the same label is named by its port.
inline constexpr PortMap WithEachLabelOnce(PortMap map) {
  for (size_t port = 0; port < map.size(); ++port) {
    for (size_t earlier = 0; earlier < port; ++earlier) {
      if (map[port] == map[earlier]) map[port] = kNoConnector;
    }
  }
  return map;
}

// The chipset's controller has eight ports, of which the board wires six.
inline constexpr PortMap kChipsetPortMap = {1, 2, 5, 6, 3, 4, kNoConnector, kNoConnector};

inline constexpr std::optional<uint8_t> ConnectorOfPort(const PortMap& map, uint32_t port) {
  if (port >= map.size() || map[port] == kNoConnector) return std::nullopt;
  return map[port] - 1;
}

// The chipset's own SATA controller: its function, and its identifiers (device id in the upper half, vendor id in the
// lower).
inline constexpr uint8_t kChipsetSataFunction = 1;
inline constexpr uint32_t kChipsetSataIds[] = {0x43B51022, 0x43B61022, 0x43B71022, 0x43B81022, 0x43C81022, 0x43BD1022};

// The GPIO pin that senses a SATA card in the M.2 socket, by where the processor has its SATA controller.
enum class M2Pin : uintptr_t {
  ControllerOnRootBus = gpio::kM2SataOnRootBus,
  ControllerBehindBridge = gpio::kM2SataBehindBridge
};

// The processor's own SATA controller, by processor family: on the root bus, or at device 0 behind a bridge of the
// root bus. One of its ports can be given to the M.2 socket.
struct CpuSataController {
  uint32_t processorSignature;
  PciFunction location;  // The controller itself, or the bridge in front of it.
  std::optional<uint8_t> functionBehindBridge;
  uint8_t m2Port;
  PortMap ports;

  bool IsBehindBridge() const { return functionBehindBridge.has_value(); }
  // The controller's own device and function.
  uint8_t Device() const { return IsBehindBridge() ? 0 : location.device; }
  uint8_t Function() const { return functionBehindBridge.value_or(location.function); }
  M2Pin Pin() const { return IsBehindBridge() ? M2Pin::ControllerBehindBridge : M2Pin::ControllerOnRootBus; }
};

// The reference board's processor has its six ports wired to the six connectors in order. The family 17h boards
// have the chipset's connectors first; their processor's ports lead to the last two and to the M.2 socket, and only
// those of them that the board fits are there. Their wiring lists a connector for several ports: the first port
// keeps it.
inline constexpr PortMap kCpuPortMapInOrder = {1, 2, 3, 4, 5, 6, kNoConnector, kNoConnector};
inline constexpr PortMap kCpuPortMapToLastTwo = WithEachLabelOnce({5, 6, 5, 6, 1, 1, 1, 1});

inline constexpr CpuSataController kCpuSataControllers[] = {
    {processor_signature::kFamily15hModel60h, {0, 0x11, 0}, std::nullopt, 1, kCpuPortMapInOrder},
    {processor_signature::kFamily17hModel00h, {0, 8, 1}, 2, 3, kCpuPortMapToLastTwo},
    {processor_signature::kFamily17hModel10h, {0, 8, 2}, 0, 1, kCpuPortMapToLastTwo},
};

inline constexpr bool HasEachLabelOnce(const PortMap& map) { return WithEachLabelOnce(map) == map; }
static_assert(HasEachLabelOnce(kChipsetPortMap));
static_assert(std::ranges::all_of(kCpuSataControllers, [](const auto& row) { return HasEachLabelOnce(row.ports); }));

// The device ids of the processor's controller behind a bridge, where the address alone could be any add-in card's.
inline constexpr uint16_t kCpuSataDeviceIds[] = {0x7901, 0x7904};

// In IDE mode each controller has two channels of two drives, and a second controller at function 5 has the
// connectors after the first one's.
inline constexpr uint8_t kSecondIdeFunction = 5;
inline constexpr uint32_t kPortsPerIdeFunction = 4;
inline constexpr uint32_t IdeConnector(uint32_t channel, uint32_t device, uint8_t function) {
  return channel + 2 * device + (function == kSecondIdeFunction ? kPortsPerIdeFunction : 0);
}

// Whether the M.2 socket has taken a SATA lane of the processor.
bool M2SocketUsesSata(M2Pin pin);

// The connector of a whole disk; nothing for a disk that is on none of them. A connector that an earlier disk (in the
// order of the Disk Info handles) is on already is not given again: two controllers may list it.
std::optional<uint8_t> GetSataPortNumber(EFI_HANDLE disk);

}  // namespace orvo
