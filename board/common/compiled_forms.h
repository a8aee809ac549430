// What the form compiler makes of a .forms source.
#pragma once

#include <array>

#include "base/bytes.h"
#include "uefi/types.h"

namespace orvo {

struct CompiledVarStore {
  const char16_t* name;
  EFI_GUID guid;
  uint16_t size;
  uint32_t attributes;
  ByteSpan defaults;  // Empty for a state, which the forms show and someone else keeps.
};

struct CompiledForms {
  EFI_GUID formSetGuid;
  ByteSpan packageList;
  std::span<const CompiledVarStore> varStores;
};

}  // namespace orvo
