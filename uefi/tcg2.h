// The EFI TCG2 protocol of the TCG EFI Protocol Specification (family 2.0), as far as the board reads it.
#pragma once

#include "uefi/system_table.h"

// The hash algorithms and PCR banks, one bit each.
enum EFI_TCG2_EVENT_ALGORITHM_BITMAP : uint32_t {
  EFI_TCG2_BOOT_HASH_ALG_SHA1 = 0x01,
  EFI_TCG2_BOOT_HASH_ALG_SHA256 = 0x02,
  EFI_TCG2_BOOT_HASH_ALG_SHA384 = 0x04,
  EFI_TCG2_BOOT_HASH_ALG_SHA512 = 0x08,
  EFI_TCG2_BOOT_HASH_ALG_SM3_256 = 0x10,
};

struct EFI_TCG2_VERSION {
  uint8_t Major;
  uint8_t Minor;
};

// Laid out with natural alignment, unlike the protocol's event records: the platform's driver, asked with a shorter
// size, answers with the 28 bytes of the structure's first version, which end after ManufacturerID.
struct EFI_TCG2_BOOT_SERVICE_CAPABILITY {
  uint8_t Size;
  EFI_TCG2_VERSION StructureVersion;
  EFI_TCG2_VERSION ProtocolVersion;
  uint32_t HashAlgorithmBitmap;
  uint32_t SupportedEventLogs;
  bool TPMPresentFlag;
  uint16_t MaxCommandSize;
  uint16_t MaxResponseSize;
  uint32_t ManufacturerID;
  uint32_t NumberOfPCRBanks;
  uint32_t ActivePcrBanks;
};
static_assert(offsetof(EFI_TCG2_BOOT_SERVICE_CAPABILITY, HashAlgorithmBitmap) == 8);
static_assert(offsetof(EFI_TCG2_BOOT_SERVICE_CAPABILITY, TPMPresentFlag) == 16);
static_assert(offsetof(EFI_TCG2_BOOT_SERVICE_CAPABILITY, NumberOfPCRBanks) == 28);
static_assert(sizeof(EFI_TCG2_BOOT_SERVICE_CAPABILITY) == 36);

struct EFI_TCG2_PROTOCOL {
  static constexpr EFI_GUID kGuid = "607F766C-7455-42BE-930B-E4D76DB2720F"_guid;

  EFI_STATUS(EFIAPI* GetCapability)(EFI_TCG2_PROTOCOL* self, EFI_TCG2_BOOT_SERVICE_CAPABILITY* capability);
  void* GetEventLog;
  void* HashLogExtendEvent;
  void* SubmitCommand;
  void* GetActivePcrBanks;
  void* SetActivePcrBanks;
  void* GetResultOfSetActivePcrBanks;
};
