// The processor's identity, by which the board's wiring tables are chosen.
#pragma once

#include "base/hardware.h"

namespace orvo {

struct ProcessorSignature {
  static constexpr uint32_t kLeaf = 0x80000001;
  static constexpr uint32_t kFamilyAndModelGroup = 0x0FFF0F00;
  static constexpr uint32_t kBoardSocket = 2;

  static ProcessorSignature Read() {
    constexpr unsigned kPackageTypeShift = 28;
    const CpuidResult result = hardware::Cpuid(kLeaf);
    return {result.eax, result.ebx >> kPackageTypeShift};
  }

  // Whether this is a processor of that family and group of models, made for the board's socket.
  bool Matches(uint32_t signature) const {
    return (version & kFamilyAndModelGroup) == signature && packageType == kBoardSocket;
  }

  uint32_t version;
  uint32_t packageType;
};

}  // namespace orvo
