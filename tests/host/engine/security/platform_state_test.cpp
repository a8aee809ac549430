// The state of the secure-boot keys and of the TPM, as the forms get to see it.
#include "engine/security/platform_state.h"

#include <gmock/gmock.h>

#include "base/protocols.h"
#include "engine/security/signature_lists.h"
#include "engine/variables/cache.h"
#include "generated/settings.h"
#include "tests/fake/firmware.h"
#include "tests/host/support/driver.h"
#include "uefi/board/security_services.h"
#include "uefi/board/setup_variable.h"

namespace orvo::test {
namespace {

// Made by efitools at build time, from a certificate and from the hash of an image.
Bytes CertificateList() { return fake::ReadHostFile("fuzz_seeds/signature_lists/certificate.esl"); }
Bytes HashList() { return fake::ReadHostFile("fuzz_seeds/signature_lists/hash.esl"); }

Bytes Join(const Bytes& first, const Bytes& second) { return ByteWriter().Append(first).Append(second).Finish(); }

Bytes StateWithDb(const Bytes& keys, const Bytes& defaults) {
  WriteVariable(u"db", SecureVarPresent::kImageSecurityDatabase, kStored, keys);
  WriteVariable(u"dbDefault", EFI_GLOBAL_VARIABLE, kStored, defaults);
  UpdateSecureVarPresent();
  EXPECT_EQ(GetCachedVariable(VariableIndex::SecureVarPresent),
            ReadVariable(SecureVarPresent::kName, SecureVarPresent::kGuid));
  return GetCachedVariable(VariableIndex::SecureVarPresent);
}

Bytes Db(uint8_t state) { return {0, 0, 0, state, 0, 0}; }

TEST(SecureBootState, KeysAreComparedWithTheirDefaults) {
  StartDriver();
  WriteVariable(u"SetupMode", EFI_GLOBAL_VARIABLE, kThisBootOnly, Bytes{1});
  EXPECT_EQ(StateWithDb({}, HashList()), Db(0));
  EXPECT_EQ(StateWithDb(HashList(), {}), Db(1));
  EXPECT_EQ(StateWithDb(HashList(), Join(HashList(), CertificateList())), Db(1));
  EXPECT_EQ(StateWithDb(CertificateList(), CertificateList()), Db(2));
  EXPECT_EQ(StateWithDb(Join(CertificateList(), HashList()), HashList()), Db(3));
  EXPECT_EQ(StateWithDb(Bytes(60, 7), HashList()), Db(3)) << "a malformed variable changes nothing";
  EXPECT_THAT(FindCachedVariable(u"SetupMode", EFI_GLOBAL_VARIABLE), testing::ElementsAre(1));
  EXPECT_THAT(FindCachedVariable(u"AuditMode", EFI_GLOBAL_VARIABLE), testing::ElementsAre(0));
}

TEST(SecureBootState, ATestKeyIsRecognisedEvenAmongTheDefaults) {
  StartDriver();
  HashServiceProtocol service{
      [](HashServiceProtocol*, const EFI_GUID*, const void* key, size_t size, uint8_t* digest) EFIAPI {
        const Bytes list = CertificateList();
        EXPECT_TRUE(SameBytes(BytesAt(key, size), std::span(list).subspan(28 + 16)));
        for (size_t i = 0; i < 32; ++i)
          digest[i] = *ParseUnsigned(AsciiView(settings::kTestKeyDigest2).substr(2 * i, 2), 16);
        return EFI_SUCCESS;
      }};
  InstallOnNewHandle(service);
  EXPECT_EQ(StateWithDb(HashList(), HashList()), Db(2));
  EXPECT_EQ(StateWithDb(Join(HashList(), CertificateList()), HashList()), Db(4));
}

TEST(SecureBootState, ListsAreBoundedByTheVariable) {
  const auto with = [](size_t offset, uint32_t value) {
    Bytes list = CertificateList();
    StoreAt(list, offset, value);
    return list;
  };
  EXPECT_FALSE(ValidateSignatureLists(with(0, 0))) << "unknown type";
  EXPECT_FALSE(ValidateSignatureLists(with(16, 44))) << "list too short";
  EXPECT_FALSE(ValidateSignatureLists(with(16, 5000))) << "list too long";
  EXPECT_FALSE(ValidateSignatureLists(with(20, 4))) << "has a header";
  EXPECT_FALSE(ValidateSignatureLists(with(24, 0))) << "empty signatures";
  EXPECT_TRUE(ValidateSignatureLists(with(24, 5000))->at(0).firstSignature.empty());
  EXPECT_TRUE(ValidateSignatureLists(with(24, 3))->at(0).firstSignature.empty());
  EXPECT_EQ(ValidateSignatureLists(Join(HashList(), Bytes(10)))->size(), 1u);
}

TEST(TpmState, IsMirroredIntoTheSetupVariable) {
  StartDriver();
  CacheRecord(SetupSettings{.tpmActive = 9, .tpmExpected = 1});
  fake::Cpu().registers[{HardwareSpace::Memory, 0xFED40000}] = 0xFF;
  StoreRecord(PcrBitmap{.supportedBanks = 0x13});
  TpmInformationProtocol tpm{};
  for (uint8_t offset = 0; offset < 24; ++offset) AsMutableBytes(tpm)[offset] = 100 + offset;
  tpm.activePcrBanks = 0x16;
  EFI_HANDLE handle = nullptr;
  Install(handle, tpm);

  MirrorTpmState();
  Uninstall(handle, tpm);  // It lives on this test's stack.
  const Bytes setup = GetCachedVariable(VariableIndex::Setup);
  EXPECT_EQ(Bytes(&setup[9], &setup[38]), (Bytes{104, 109, 110, 111, 9, 112, 113, 108, 103, 1, 114, 119, 0, 0, 0,
                                                 0,   123, 0,   0,   1, 2,   0,   0,   16,  0, 2,   4,   0, 1}));
}

}  // namespace
}  // namespace orvo::test
