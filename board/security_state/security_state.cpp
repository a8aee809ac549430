// What the board tells setup about secure boot and the TPM: a hashing service, which keys exist, and that it has no
// TPM.
#include <algorithm>

#include "base/nvram.h"
#include "base/protocols.h"
#include "board/common/sha256.h"
#include "uefi/board/security_services.h"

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

HashServiceProtocol gHashService{Hash};
TpmInformationProtocol gTpm{.support = 1, .hardwareMissing = 1};

}  // namespace

EFI_STATUS ImageMain() {
  PublishPresentKeys();
  Install(gImageHandle, gTpm);
  return Install(gImageHandle, gHashService);
}

}  // namespace orvo
