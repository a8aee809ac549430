// Optional. A board that installs this protocol is offered each of the driver's hardware accesses first.
#pragma once

#include "uefi/status.h"

enum class HardwareSpace : uint32_t { Port, Memory, Msr };

struct CpuidResult {
  uint32_t eax;
  uint32_t ebx;
  uint32_t ecx;
  uint32_t edx;
};

// The CPUID leaves that the driver reads (AMD64 Architecture Programmer's Manual, volume 3, appendix E).
namespace cpuid {

inline constexpr uint32_t kVendorLeaf = 0;                    // The vendor's name in EBX, EDX, ECX.
inline constexpr uint32_t kFeatureLeaf = 1;                   // Feature bits in ECX and EDX.
inline constexpr uint32_t kMtrrFeature = 1u << 12;            // EDX of the feature leaf.
inline constexpr uint32_t kExtendedVersionLeaf = 0x80000001;  // Family, model and stepping in EAX.
inline constexpr unsigned kPackageTypeShift = 28;             // EBX of the extended version leaf.
inline constexpr uint32_t kFirstBrandLeaf = 0x80000002;       // Three leaves of 16 characters each.

}  // namespace cpuid

// Each function answers true when it has dealt with the access; with false the driver goes to the hardware itself.
// Widths are in bytes.
struct HardwareAccessProtocol {
  static constexpr EFI_GUID kGuid = "5D0C6E3A-71B4-4F29-9C85-E2A7403B18D6"_guid;

  bool(EFIAPI* Read)(HardwareSpace, uint64_t address, size_t width, uint64_t* value);
  bool(EFIAPI* Write)(HardwareSpace, uint64_t address, size_t width, uint64_t value);
  bool(EFIAPI* Cpuid)(uint32_t leaf, CpuidResult* result);
};
