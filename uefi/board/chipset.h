// Where the board's processor and chipset keep the registers that the setup reads.
#pragma once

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
