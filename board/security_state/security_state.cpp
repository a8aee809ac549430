// What the board tells setup about secure boot and the TPM: a hashing service, which keys exist, and the TPM 2.0 that
// the platform found, if any.
#include <algorithm>

#include "base/debug.h"
#include "base/event.h"
#include "base/nvram.h"
#include "base/protocols.h"
#include "board/common/sha256.h"
#include "board/common/tpm.h"
#include "board/security_state/tpm_report.h"
#include "uefi/board/security_services.h"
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

// The banks that the TPM can have, of which the active ones are a part.
void PublishPcrBanks(const std::optional<EFI_TCG2_BOOT_SERVICE_CAPABILITY>& tpm) {
  const PcrBitmap banks{.supportedBanks = tpm ? tpm->HashAlgorithmBitmap : 0};
  WriteVariable(PcrBitmap::kName, PcrBitmap::kGuid, kThisBootOnly, AsBytes(banks));
}

HashServiceProtocol gHashService{Hash};
TpmInformationProtocol gTpm;
uint32_t gSupportedPcrBanks = 0;
bool gTpmReported = false;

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
  RecordTpmInSettings(gTpm, gSupportedPcrBanks);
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
