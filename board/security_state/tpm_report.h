// What the board tells of the TPM that the platform found: to setup, and in the settings that its forms show.
#pragma once

#include <optional>

#include "uefi/board/security_services.h"
#include "uefi/tcg2.h"

namespace orvo {

TpmInformationProtocol DescribeTpm(const std::optional<EFI_TCG2_BOOT_SERVICE_CAPABILITY>& tpm);

// Setup copies the TPM's state into the settings only when it loads their defaults, but its Trusted Computing page and
// the boot flow read them at every boot. So a TPM that was fitted or removed is written there first, as setup would
// copy it. Nothing is written while the settings do not exist, or when they already say so.
void RecordTpmInSettings(const TpmInformationProtocol& tpm, uint32_t supportedPcrBanks);

}  // namespace orvo
