// Takes the setup driver's accesses to the registers that the virtual machine does not have. Ports that it does have,
// such as the keyboard controller's and the reset port, are left to it.
#include "uefi/board/hardware_access.h"

#include <array>

#include "base/protocols.h"
#include "board/chips/chips.h"
#include "board/common/tpm.h"
#include "uefi/board/chipset.h"
#include "uefi/board/hardware_monitor.h"
#include "uefi/pci_root_bridge_io.h"

namespace orvo::chips {
namespace {

constexpr uint32_t kFamily15hModel65h = 0x660F51;

constexpr uint16_t kCmosIndexPort = 0x72;
constexpr uint16_t kCmosDataPort = 0x73;
constexpr uint64_t kPciWindowSize = 64 << 20;
constexpr uint64_t kNothingThere = ~uint64_t{0};

struct Register {
  HardwareSpace space;
  uint64_t address;
  uint64_t value;
};

// As they read at power-on.
constexpr Register kPowerOnRegisters[] = {
    {HardwareSpace::Port, kCmosIndexPort, 0},
    {HardwareSpace::Memory, kFanDriveSelectAddress, 0},
    {HardwareSpace::Memory, kFanDriveLevelAddress, kChassisFanDriveBit},
    // The M.2 socket is empty. So is the TPM's header, unless the platform found a TPM behind it.
    {HardwareSpace::Memory, gpio::kM2SataBehindBridge, gpio::kInactiveBits},
    {HardwareSpace::Memory, gpio::kM2SataOnRootBus, gpio::kInactiveBits},
    {HardwareSpace::Memory, gpio::kM2SataSelect, gpio::kInactiveBits},
    {HardwareSpace::Memory, kTpmAccessRegister, kNoTpm},
    {HardwareSpace::Msr, msr::kSystemConfiguration, 0},
    {HardwareSpace::Msr, msr::kFixedRanges[0], 0},
    {HardwareSpace::Msr, msr::kFixedRanges[1], 0},
    {HardwareSpace::Msr, msr::kFixedRanges[2], 0},
    {HardwareSpace::Msr, msr::kFixedRanges[3], 0},
};
Register gRegisters[std::size(kPowerOnRegisters)];

std::array<uint64_t, 256> gExtendedCmos;

uint64_t* FindRegister(HardwareSpace space, uint64_t address) {
  if (space == HardwareSpace::Port && address == kCmosDataPort) {
    return &gExtendedCmos[*FindRegister(space, kCmosIndexPort) % gExtendedCmos.size()];
  }
  for (Register& entry : gRegisters) {
    if (entry.space == space && entry.address == address) return &entry.value;
  }
  return nullptr;
}

bool IsInPciWindow(HardwareSpace space, uint64_t address) {
  return space == HardwareSpace::Memory && address - PciFunction::kWindow < kPciWindowSize;
}

// The machine's own window is elsewhere, so its real devices are reached through the root bridge.
uint64_t ReadRealConfiguration(uint64_t address, size_t width) {
  const uint64_t offset = address - PciFunction::kWindow;
  const uint64_t bridgeAddress = EFI_PCI_ADDRESS(offset >> 20, offset >> 15 & 0x1F, offset >> 12 & 0x7, offset & 0xFF);
  auto* bridge = Locate<EFI_PCI_ROOT_BRIDGE_IO_PROTOCOL>();
  uint64_t value = 0;
  if (!bridge || EFI_ERROR(bridge->Pci.Read(bridge, EfiPciWidthUint8, bridgeAddress, width, &value))) {
    return kNothingThere;
  }
  return value;
}

// A fitted TPM answers for itself.
bool IsFittedTpm(HardwareSpace space, uint64_t address) {
  return space == HardwareSpace::Memory && address == kTpmAccessRegister && FindTpm();
}

bool EFIAPI Read(HardwareSpace space, uint64_t address, size_t width, uint64_t* value) {
  if (IsFittedTpm(space, address)) return false;
  if (IsInPciWindow(space, address)) {
    const auto simulated = ReadMemoryController(address);
    *value = simulated ? *simulated : ReadRealConfiguration(address, width);
    return true;
  }
  const uint64_t* stored = FindRegister(space, address);
  if (stored) *value = *stored;
  return stored != nullptr;
}

bool EFIAPI Write(HardwareSpace space, uint64_t address, size_t, uint64_t value) {
  if (IsInPciWindow(space, address)) {
    WriteMemoryController(address, static_cast<uint32_t>(value));
    return true;
  }
  uint64_t* stored = FindRegister(space, address);
  if (stored) *stored = value;
  return stored != nullptr;
}

bool EFIAPI Cpuid(uint32_t leaf, CpuidResult* result) {
  if (leaf != cpuid::kExtendedVersionLeaf) return false;
  *result = {.eax = kFamily15hModel65h, .ebx = kBoardSocketPackage << cpuid::kPackageTypeShift};
  return true;
}

HardwareAccessProtocol gAccess = {Read, Write, Cpuid};

}  // namespace

bool IsChassisFanDrivenByDc() {
  return *FindRegister(HardwareSpace::Memory, kFanDriveSelectAddress) & kChassisFanDriveBit;
}

void InstallHardwareAccess(EFI_HANDLE& handle) {
  std::copy(std::begin(kPowerOnRegisters), std::end(kPowerOnRegisters), gRegisters);
  gExtendedCmos = {};
  Install(handle, gAccess);
}

}  // namespace orvo::chips
