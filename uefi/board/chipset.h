// Where the board's processor and chipset keep the registers that the setup reads.
#pragma once

#include <array>

#include "uefi/types.h"

// A PCI function, and the addresses of its registers in the memory-mapped configuration window.
struct PciFunction {
  static constexpr uint64_t kWindow = 0xF8000000;

  uint8_t bus;
  uint8_t device;
  uint8_t function;

  constexpr uint64_t Register(uint16_t offset) const {
    return kWindow + (uint64_t{bus} << 20 | uint64_t{device} << 15 | uint64_t{function} << 12 | offset);
  }
  constexpr bool operator==(const PciFunction&) const = default;
};

// The two DRAM controllers of a family 15h processor share one set of registers; a select register chooses between
// them.
namespace dct {

inline constexpr uint64_t kSelect = PciFunction{0, 0x18, 1}.Register(0x10C);
inline constexpr uint32_t kSelectMask = 0x7;

inline constexpr PciFunction kController{0, 0x18, 2};
inline constexpr uint16_t kChipSelectBases[] = {0x40, 0x48};  // Non-zero when a module is fitted.
inline constexpr uint16_t kPhyIndex = 0x98;
inline constexpr uint16_t kPhyData = 0x9C;
inline constexpr uint32_t kPhyAccessDone = 1u << 31;

}  // namespace dct

// The two memory controllers of a family 17h processor are reached through the system management network.
namespace umc {

inline constexpr uint64_t kNetworkIndex = PciFunction{0, 0, 0}.Register(0xB8);
inline constexpr uint64_t kNetworkData = PciFunction{0, 0, 0}.Register(0xBC);
inline constexpr uint32_t kControllerBases[] = {0x50000, 0x150000};
inline constexpr uint32_t kClockRatio = 0x200;  // Non-zero when a module is fitted.
inline constexpr uint32_t kClockRatioMask = 0x7F;

}  // namespace umc

// The processor package that fits the board's socket, as CPUID gives it (cpuid::kPackageTypeShift).
inline constexpr uint32_t kBoardSocketPackage = 2;

// Pins of the chipset's GPIO bank, one byte each. A pin is active while none of kInactiveBits is set.
namespace gpio {

// A SATA card in the M.2 socket, by where the processor has its SATA controller.
inline constexpr uintptr_t kM2SataOnRootBus = 0xFED81676;
inline constexpr uintptr_t kM2SataBehindBridge = 0xFED8161A;
// Active, as is one of the two above, when the M.2 socket has taken a SATA lane of the processor.
inline constexpr uintptr_t kM2SataSelect = 0xFED816D2;
inline constexpr uint8_t kInactiveBits = 0x81;

}  // namespace gpio

// TCG PC Client Platform TPM Profile: the access register of locality 0. All ones means that nothing answers.
inline constexpr uintptr_t kTpmAccessRegister = 0xFED40000;
inline constexpr uint8_t kNoTpm = 0xFF;

// The processor's fixed memory ranges of 32 KiB below 1 MiB (AMD64 Architecture Programmer's Manual, volume 2), and the
// system configuration register, which makes their DRAM bits visible.
namespace msr {

inline constexpr uint32_t kSystemConfiguration = 0xC0010010;
inline constexpr uint64_t kFixedRangeDramControls = 0x3 << 18;
// 0xF0000 to 0xFFFFF, then 0xE0000 to 0xEFFFF.
inline constexpr std::array<uint32_t, 4> kFixedRanges = {0x26E, 0x26F, 0x26C, 0x26D};

}  // namespace msr

struct ChipsetLocation {
  static constexpr uint8_t kNotSet = 0xFF;

  uint8_t board0[29];
  uint8_t rootPortIndex;  // Which of the processor's root ports leads to the chipset.
};

struct ChipsetLocationProtocol {
  static constexpr EFI_GUID kGuid = "DB4A79AC-5BBB-4625-A69E-FEBF9D6D95EB"_guid;

  uint8_t board0[24];
  const ChipsetLocation* location;
};
