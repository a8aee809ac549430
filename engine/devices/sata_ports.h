// How this board wires its SATA controllers to the connectors SATA6G_1 to SATA6G_6 and to the M.2 socket.
// A port to another board replaces these tables.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "uefi/board/chipset.h"
#include "uefi/types.h"

namespace orvo {

// Connectors count from 0; the label on the board is one more.
inline constexpr uint8_t kM2Connector = 6;

// The M.2 socket's PCI Express lanes end at this device of the root bus: an NVMe drive there is the socket's.
inline constexpr uint8_t kM2SocketPciDevice = 0x12;

// The label number for each AHCI port of the chipset's controller, and of the processor's.
inline constexpr std::array<uint8_t, 8> kChipsetPortMap = {1, 2, 5, 6, 3, 4, 7, 8};
inline constexpr std::array<uint8_t, 8> kCpuPortMap = {5, 6, 5, 6, 1, 1, 1, 1};

inline std::optional<uint8_t> ConnectorOfPort(const std::array<uint8_t, 8>& map, uint32_t port) {
  if (port >= map.size()) return std::nullopt;
  return map[port] - 1;
}

// The GPIO pin that senses a SATA card in the M.2 socket, by where the processor has its SATA controller.
enum class M2Pin : uintptr_t {
  ControllerOnRootBus = gpio::kM2SataOnRootBus,
  ControllerBehindBridge = gpio::kM2SataBehindBridge
};

// Whether the M.2 socket has taken a SATA lane of the processor.
bool M2SocketUsesSata(M2Pin pin);

// The connector of a whole disk; nothing for a disk that is on none of them.
std::optional<uint8_t> GetSataPortNumber(EFI_HANDLE disk);

}  // namespace orvo
