// The reference board writes the TPM's state into the settings at every boot, as setup copies it when it loads the
// defaults: both must give the Trusted Computing page the same bytes.
#include <gmock/gmock.h>

#include "base/protocols.h"
#include "board/security_state/tpm_report.h"
#include "engine/security/platform_state.h"
#include "engine/variables/cache.h"
#include "tests/fake/firmware.h"
#include "tests/host/support/driver.h"
#include "uefi/board/setup_variable.h"

namespace orvo::test {
namespace {

// Left by a board without a TPM, with a setting of the board's own beside them.
constexpr SetupSettings kWithoutTpm{.tpmHardwareMissing = 1, .tpmSupport = 1, .board41 = {7}};
constexpr uint32_t kSupportedBanks = EFI_TCG2_BOOT_HASH_ALG_SHA1 | EFI_TCG2_BOOT_HASH_ALG_SHA256 |
                                     EFI_TCG2_BOOT_HASH_ALG_SHA384 | EFI_TCG2_BOOT_HASH_ALG_SM3_256;
constexpr EFI_TCG2_BOOT_SERVICE_CAPABILITY kTpm{
    .HashAlgorithmBitmap = kSupportedBanks,
    .TPMPresentFlag = true,
    .ActivePcrBanks = EFI_TCG2_BOOT_HASH_ALG_SHA256 | EFI_TCG2_BOOT_HASH_ALG_SM3_256};

Bytes Stored() { return ReadVariable(SetupSettings::kName, SetupSettings::kGuid).value_or(Bytes()); }

class BoardTpm : public ::testing::Test {
 protected:
  BoardTpm() { StartDriver(); }

  // The variables and the protocol go with the test.
  ~BoardTpm() override {
    DeleteVariable(SetupSettings::kName, SetupSettings::kGuid);
    DeleteVariable(PcrBitmap::kName, PcrBitmap::kGuid);
    if (tpmHandle) Uninstall(tpmHandle, tpm);
  }

  TpmInformationProtocol tpm = DescribeTpm(kTpm);
  EFI_HANDLE tpmHandle = nullptr;
};

TEST_F(BoardTpm, IsWrittenIntoTheSettingsAsSetupCopiesItWithTheDefaults) {
  StoreRecord(kWithoutTpm);
  RecordTpmInSettings(tpm, kSupportedBanks);
  const Bytes recorded = Stored();

  CacheRecord(kWithoutTpm);
  StoreRecord(PcrBitmap{.supportedBanks = kSupportedBanks});
  Install(tpmHandle, tpm);
  MirrorTpmState();
  EXPECT_EQ(recorded, GetCachedVariable(VariableIndex::Setup));

  const auto& settings = *reinterpret_cast<const SetupSettings*>(recorded.data());
  EXPECT_EQ(settings.tpm20Device, 1);
  EXPECT_EQ(settings.tpmHardwareMissing, 0);
  EXPECT_EQ(settings.board41[0], 7);
  EXPECT_THAT(settings.pcrBankActive, ::testing::ElementsAre(0, 2, 0, 0, 1));
}

TEST_F(BoardTpm, ATpmTakenOutIsForgottenAndSettingsThatAgreeAreNotWrittenAgain) {
  StoreRecord(kWithoutTpm);
  RecordTpmInSettings(tpm, kSupportedBanks);
  RecordTpmInSettings(DescribeTpm(std::nullopt), 0);
  EXPECT_EQ(Stored(), ToBytes(AsBytes(kWithoutTpm)));

  fake::Runtime().writeHistory.clear();
  RecordTpmInSettings(DescribeTpm(std::nullopt), 0);
  EXPECT_THAT(fake::Runtime().writeHistory, ::testing::IsEmpty());
}

TEST_F(BoardTpm, NothingIsWrittenBeforeTheBoardsFormsHaveMadeTheSettings) {
  RecordTpmInSettings(tpm, kSupportedBanks);
  EXPECT_FALSE(ReadVariable(SetupSettings::kName, SetupSettings::kGuid));
}

}  // namespace
}  // namespace orvo::test
