// The processor's identity, by which the board's wiring tables are chosen.
#pragma once

#include "base/hardware.h"
#include "uefi/board/chipset.h"

namespace orvo {

// CPUID 8000_0001h EAX with the low model digit left out (ProcessorSignature::kFamilyAndModelGroup).
namespace processor_signature {
inline constexpr uint32_t kFamily15hModel60h = 0x660F00;
inline constexpr uint32_t kFamily17hModel00h = 0x800F00;
inline constexpr uint32_t kFamily17hModel10h = 0x810F00;
inline constexpr uint32_t kFamily17hModel20h = 0x820F00;
inline constexpr uint32_t kFamily17hModel70h = 0x870F00;
}  // namespace processor_signature

struct ProcessorSignature {
  static constexpr uint32_t kFamilyAndModelGroup = 0x0FFF0F00;

  static ProcessorSignature Read() {
    const CpuidResult result = hardware::Cpuid(cpuid::kExtendedVersionLeaf);
    return {result.eax, result.ebx >> cpuid::kPackageTypeShift};
  }

  // Whether this is a processor of that family and group of models, made for the board's socket.
  bool Matches(uint32_t signature) const {
    return (version & kFamilyAndModelGroup) == signature && packageType == kBoardSocketPackage;
  }

  uint32_t version;
  uint32_t packageType;
};

}  // namespace orvo
