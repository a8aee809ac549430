// Optional services of other drivers from which setup learns the state of the secure-boot keys and of the TPM.
#pragma once

#include "uefi/system_table.h"

struct HashServiceProtocol {
  static constexpr EFI_GUID kGuid = "5F87BA17-957D-433D-9E15-C0E7C8798899"_guid;
  static constexpr EFI_GUID kSha256 = "51AA59DE-FDF2-4EA3-BC63-875FB7842EE9"_guid;
  static constexpr size_t kSha256Size = 32;

  EFI_STATUS(EFIAPI* Hash)
  (HashServiceProtocol* self, const EFI_GUID* algorithm, const void* data, size_t size, uint8_t* digest);
};

// A record, not a table of functions.
struct TpmInformationProtocol {
  static constexpr EFI_GUID kGuid = "BB6CBEFF-E072-40D2-A6EB-BAB75BDE87E7"_guid;

  uint8_t reserved0[3];
  uint8_t support;
  uint8_t enabled;
  uint8_t reserved5[3];
  uint8_t authenticate;
  uint8_t operation;
  uint8_t hardwareMissing;
  uint8_t disabled;
  uint8_t owned;
  uint8_t cleared;
  uint8_t supportEnabled;
  uint8_t reserved15[4];
  uint8_t tpm20Device;
  uint8_t reserved20[3];
  uint8_t deviceType;
  uint32_t activePcrBanks;
};
static_assert(offsetof(TpmInformationProtocol, tpm20Device) == 19 && sizeof(TpmInformationProtocol) == 28);

struct PcrBitmap {
  static constexpr char16_t kName[] = u"PCRBitmap";
  static constexpr EFI_GUID kGuid = "70FFF0FF-A543-45B9-8BE3-1BDB90412080"_guid;

  uint32_t supportedBanks;
  uint32_t board[4];
};

enum class KeyState : uint8_t { Absent = 0, Custom = 1, Default = 2, DefaultAndMore = 3, TestKey = 4 };

struct KeyVariable {
  const char16_t* name;
  EFI_GUID guid;
};

// The varstore from which the secure-boot form learns about each of kKeyVariables.
struct SecureVarPresent {
  static constexpr char16_t kName[] = u"SecureVarPresent";
  static constexpr EFI_GUID kGuid = "7B59104A-C00D-4158-87FF-F04D6396A915"_guid;

  static constexpr EFI_GUID kImageSecurityDatabase = "D719B2CB-3D3A-4596-A3BC-DAD00E67656F"_guid;
  static constexpr KeyVariable kKeyVariables[] = {
      {u"dbx", kImageSecurityDatabase}, {u"dbt", kImageSecurityDatabase}, {u"dbr", kImageSecurityDatabase},
      {u"db", kImageSecurityDatabase},  {u"KEK", EFI_GLOBAL_VARIABLE},    {u"PK", EFI_GLOBAL_VARIABLE},
  };

  KeyState keys[6];
};
