// The processor's name, the same at POST and in the forms.
#pragma once

#include "base/hardware.h"
#include "base/protocols.h"
#include "uefi/board/board_providers.h"

namespace orvo {

inline Ascii ProcessorName() {
  auto* provider = Locate<CpuNameProtocol>();
  const CpuNameRecord* record = nullptr;
  return provider && !EFI_ERROR(provider->GetRecord(provider, 0, &record)) ? record->name : hardware::ProcessorName();
}

}  // namespace orvo
