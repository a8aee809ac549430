#include "board/security_state/tpm_report.h"

#include "base/nvram.h"
#include "uefi/board/setup_variable.h"

namespace orvo {

TpmInformationProtocol DescribeTpm(const std::optional<EFI_TCG2_BOOT_SERVICE_CAPABILITY>& tpm) {
  if (!tpm) return {.support = 1, .hardwareMissing = 1};
  return {.support = 1, .enabled = 1, .supportEnabled = 1, .tpm20Device = 1, .activePcrBanks = tpm->ActivePcrBanks};
}

void RecordTpmInSettings(const TpmInformationProtocol& tpm, uint32_t supportedPcrBanks) {
  uint32_t attributes = 0;
  const std::optional<SetupSettings> setup =
      ReadVariableAs<SetupSettings>(SetupSettings::kName, SetupSettings::kGuid, &attributes);
  if (!setup) return;
  SetupSettings recorded = *setup;
  recorded.tpm20Device = tpm.tpm20Device;
  recorded.tpmSupport = tpm.support;
  recorded.tpmEnabled = tpm.enabled;
  recorded.tpmAuthenticate = tpm.authenticate;
  recorded.tpmOperation = tpm.operation;
  recorded.tpmHardwareMissing = tpm.hardwareMissing;
  recorded.tpmDisabled = tpm.disabled;
  recorded.tpmOwned = tpm.owned;
  recorded.tpmCleared = tpm.cleared;
  recorded.tpmSupportEnabled = tpm.supportEnabled;
  recorded.tpmDeviceType = tpm.deviceType;
  for (size_t bank = 0; bank < SetupSettings::kPcrBankCount; ++bank) {
    recorded.pcrBankSupported[bank] = supportedPcrBanks & (1u << bank);
    recorded.pcrBankActive[bank] = tpm.activePcrBanks & (1u << bank);
  }
  // The forms keep the last bank as a check box.
  uint8_t& last = recorded.pcrBankActive[SetupSettings::kPcrBankCount - 1];
  last = last != 0;
  if (SameBytes(AsBytes(recorded), AsBytes(*setup))) return;
  WriteVariable(SetupSettings::kName, SetupSettings::kGuid, attributes, AsBytes(recorded));
}

}  // namespace orvo
