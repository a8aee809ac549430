// The TPM 2.0 that the platform's TCG2 driver found at power-on. That driver installs its protocol only for a TPM 2.0,
// and says again in the capability whether one answered.
#pragma once

#include <optional>

#include "base/protocols.h"
#include "uefi/tcg2.h"

namespace orvo {

inline std::optional<EFI_TCG2_BOOT_SERVICE_CAPABILITY> FindTpm() {
  auto* tcg2 = Locate<EFI_TCG2_PROTOCOL>();
  EFI_TCG2_BOOT_SERVICE_CAPABILITY capability{.Size = sizeof(EFI_TCG2_BOOT_SERVICE_CAPABILITY)};
  if (!tcg2 || EFI_ERROR(tcg2->GetCapability(tcg2, &capability)) || !capability.TPMPresentFlag) return std::nullopt;
  return capability;
}

}  // namespace orvo
