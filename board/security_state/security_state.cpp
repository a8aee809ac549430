// What the board tells setup about secure boot and the TPM: a hashing service, which keys exist, and the TPM 2.0 that
// the platform found, if any.
#include <algorithm>

#include "base/debug.h"
#include "base/event.h"
#include "base/nvram.h"
#include "base/protocols.h"
#include "board/common/sha256.h"
#include "board/common/tpm.h"
#include "uefi/board/security_services.h"
#include "uefi/board/setup_variable.h"
#include "uefi/board/stages.h"

namespace orvo {
namespace {

EFI_STATUS EFIAPI Hash(HashServiceProtocol*, const EFI_GUID* algorithm, const void* data, size_t size,
                       uint8_t* digest) {
  if (*algorithm != HashServiceProtocol::kSha256) return EFI_UNSUPPORTED;
  CopyBytes({digest, HashServiceProtocol::kSha256Size}, Sha256({BytesAt(data, size)}));
  return EFI_SUCCESS;
}

// Setup works out how the keys relate to the defaults when it loads or discards settings.
void PublishPresentKeys() {
  SecureVarPresent present{};
  std::transform(
      std::begin(SecureVarPresent::kKeyVariables), std::end(SecureVarPresent::kKeyVariables), present.keys,
      [](const KeyVariable& key) { return ReadVariable(key.name, key.guid) ? KeyState::Custom : KeyState::Absent; });
  WriteVariable(SecureVarPresent::kName, SecureVarPresent::kGuid, kThisBootOnly, AsBytes(present));
}

TpmInformationProtocol DescribeTpm(const std::optional<EFI_TCG2_BOOT_SERVICE_CAPABILITY>& tpm) {
  if (!tpm) return {.support = 1, .hardwareMissing = 1};
  return {.support = 1, .enabled = 1, .supportEnabled = 1, .tpm20Device = 1, .activePcrBanks = tpm->ActivePcrBanks};
}

// The banks that the TPM can have, of which the active ones are a part.
void PublishPcrBanks(const std::optional<EFI_TCG2_BOOT_SERVICE_CAPABILITY>& tpm) {
  const PcrBitmap banks{.supportedBanks = tpm ? tpm->HashAlgorithmBitmap : 0};
  WriteVariable(PcrBitmap::kName, PcrBitmap::kGuid, kThisBootOnly, AsBytes(banks));
}

HashServiceProtocol gHashService{Hash};
TpmInformationProtocol gTpm;
uint32_t gSupportedPcrBanks = 0;
bool gTpmReported = false;

// Setup copies the TPM's state into the settings only when it loads their defaults, but its Trusted Computing page
// and the boot flow read them at every boot: a TPM that was fitted or removed is written there first, as setup would.
void RecordTpmInSettings() {
  uint32_t attributes = 0;
  std::optional<SetupSettings> setup =
      ReadVariableAs<SetupSettings>(SetupSettings::kName, SetupSettings::kGuid, &attributes);
  if (!setup) return;
  SetupSettings recorded = *setup;
  recorded.tpm20Device = gTpm.tpm20Device;
  recorded.tpmSupport = gTpm.support;
  recorded.tpmEnabled = gTpm.enabled;
  recorded.tpmHardwareMissing = gTpm.hardwareMissing;
  recorded.tpmDisabled = gTpm.disabled;
  recorded.tpmSupportEnabled = gTpm.supportEnabled;
  for (size_t bank = 0; bank < SetupSettings::kPcrBankCount; ++bank) {
    recorded.pcrBankSupported[bank] = gSupportedPcrBanks & (1u << bank);
    recorded.pcrBankActive[bank] = gTpm.activePcrBanks & (1u << bank);
  }
  // The forms keep the last bank as a check box.
  uint8_t& last = recorded.pcrBankActive[SetupSettings::kPcrBankCount - 1];
  last = last != 0;
  if (!SameBytes(AsBytes(recorded), AsBytes(*setup))) {
    WriteVariable(SetupSettings::kName, SetupSettings::kGuid, attributes, AsBytes(recorded));
  }
}

void EFIAPI ReportTpm(EFI_EVENT, void*) {
  if (!gTpmReported) {
    const std::optional<EFI_TCG2_BOOT_SERVICE_CAPABILITY> tpm = FindTpm();
    DebugPrint("security state: %a\n", tpm ? "TPM 2.0" : "no TPM");
    PublishPcrBanks(tpm);
    gTpm = DescribeTpm(tpm);
    gSupportedPcrBanks = tpm ? tpm->HashAlgorithmBitmap : 0;
    Install(gImageHandle, gTpm);
    gTpmReported = true;
  }
  RecordTpmInSettings();
}

}  // namespace

EFI_STATUS ImageMain() {
  PublishPresentKeys();
  // The platform's TCG2 driver may come after this one; by the first row of the boot flow every driver has started,
  // and the board's forms have created the settings.
  Event::OnProtocol(stage::kBeforeBootFlowRow, TPL_CALLBACK, ReportTpm, nullptr).Release();
  return Install(gImageHandle, gHashService);
}

}  // namespace orvo
