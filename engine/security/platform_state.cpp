#include "engine/security/platform_state.h"

#include <algorithm>

#include "base/format.h"
#include "base/hardware.h"
#include "base/nvram.h"
#include "base/protocols.h"
#include "engine/security/signature_lists.h"
#include "engine/setup_data/setup_data.h"
#include "engine/variables/cache.h"
#include "generated/settings.h"
#include "uefi/board/chipset.h"
#include "uefi/board/security_services.h"
#include "uefi/board/setup_variable.h"

namespace orvo {
namespace {

constexpr const char16_t* kModeVariables[] = {u"SetupMode", u"SecureBoot", u"VendorKeys", u"AuditMode",
                                              u"DeployedMode"};

bool IsTestKey(const SignatureList& list) {
  auto* service = Locate<HashServiceProtocol>();
  const ByteSpan key = list.firstSignature;
  uint8_t digest[HashServiceProtocol::kSha256Size];
  if (!service || !list.HoldsPublicKeys() || key.size() < sizeof(digest)) return false;
  if (EFI_ERROR(service->Hash(service, &HashServiceProtocol::kSha256, key.data(), key.size(), digest))) return false;

  Ascii hex;
  for (const uint8_t byte : digest) hex += ToAscii(Format(u"%02x", byte));
  return EqualsIgnoringCase(hex, settings::kTestKeyDigest1) || EqualsIgnoringCase(hex, settings::kTestKeyDigest2);
}

std::optional<KeyState> ReadKeyState(const KeyVariable& variable) {
  const std::optional<Bytes> keys = ReadVariable(variable.name, variable.guid);
  if (!keys) return KeyState::Absent;
  const std::optional<std::vector<SignatureList>> lists = ValidateSignatureLists(*keys);
  if (!lists) return std::nullopt;
  if (std::any_of(lists->begin(), lists->end(), IsTestKey)) return KeyState::TestKey;

  const std::optional<Bytes> defaults = ReadVariable(Format(u"%sDefault", variable.name).c_str(), EFI_GLOBAL_VARIABLE);
  if (!defaults) return KeyState::Custom;
  if (keys == defaults) return KeyState::Default;
  const bool includesDefaults = std::any_of(lists->begin(), lists->end(), [&](const SignatureList& list) {
    return AsAscii(*keys).substr(list.offset).starts_with(AsAscii(*defaults));
  });
  return includesDefaults ? KeyState::DefaultAndMore : KeyState::Custom;
}

void MirrorVariable(const char16_t* name, const EFI_GUID& guid, ByteSpan value) {
  if (const std::optional<VariableIndex> index = FindVariable(name, guid)) SetVariableValue(*index, 0, value);
}

void MirrorSecureBootState(const SecureVarPresent& present) {
  MirrorVariable(SecureVarPresent::kName, SecureVarPresent::kGuid, AsBytes(present));
  for (const char16_t* name : kModeVariables) {
    MirrorVariable(name, EFI_GLOBAL_VARIABLE, AsBytes(ReadVariableAs<uint8_t>(name, EFI_GLOBAL_VARIABLE).value_or(0)));
  }
}

void MirrorPcrBanks(uint32_t supported, uint32_t active, SetupSettings& setup) {
  for (size_t bank = 0; bank < SetupSettings::kPcrBankCount; ++bank) {
    setup.pcrBankSupported[bank] = supported & (1u << bank);
    setup.pcrBankActive[bank] = active & (1u << bank);
  }
  // The forms keep the other banks as their bit, but the last one as a check box.
  uint8_t& last = setup.pcrBankActive[SetupSettings::kPcrBankCount - 1];
  last = last != 0;
}

}  // namespace

void UpdateSecureVarPresent() {
  SecureVarPresent present{};
  for (size_t key = 0; key < std::size(present.keys); ++key) {
    const std::optional<KeyState> state = ReadKeyState(SecureVarPresent::kKeyVariables[key]);
    if (!state) return;
    present.keys[key] = *state;
  }
  WriteVariable(SecureVarPresent::kName, SecureVarPresent::kGuid, kThisBootOnly, AsBytes(present));
  MirrorSecureBootState(present);
}

void MirrorTpmState() {
  const SetupSettings* cached = FindCachedVariable<SetupSettings>();
  const auto* tpm = Locate<TpmInformationProtocol>();
  if (!cached || !tpm) return;

  SetupSettings setup = *cached;
  setup.tpmError = setup.tpmExpected && hardware::ReadMmio<uint8_t>(kTpmAccessRegister) == kNoTpm;
  setup.tpm20Device = tpm->tpm20Device;
  setup.tpmSupport = tpm->support;
  setup.tpmEnabled = tpm->enabled;
  setup.tpmAuthenticate = tpm->authenticate;
  setup.tpmOperation = tpm->operation;
  setup.tpmHardwareMissing = tpm->hardwareMissing;
  setup.tpmDisabled = tpm->disabled;
  setup.tpmOwned = tpm->owned;
  setup.tpmCleared = tpm->cleared;
  setup.tpmSupportEnabled = tpm->supportEnabled;
  setup.tpmDeviceType = tpm->deviceType;
  MirrorPcrBanks(ReadRecord<PcrBitmap>().value_or(PcrBitmap{}).supportedBanks, tpm->activePcrBanks, setup);
  SetVariableValue(VariableIndex::Setup, 0, AsBytes(setup));
}

}  // namespace orvo
