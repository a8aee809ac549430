// The ATA security feature set (ACS-3, 4.18) of one drive, as the platform's storage driver offers it.
#pragma once

#include "uefi/hii.h"
#include "uefi/status.h"

enum class HddPasswordKind : uint16_t { User = 0, Master = 1 };

// Up to 32 ASCII characters, with zeros behind them.
using HddPassword = char[33];

struct HddSecurityProtocol;

// What the setup driver keeps about a drive.
struct HddDriveRecord {
  HddSecurityProtocol* security;
  EFI_HII_HANDLE hiiHandle;
  uint16_t modelToken;
  uint16_t nameToken;
  bool locked;
  bool handled;  // The POST prompt has had its turn, or the master password has been given.
  uint8_t reserved;
  HddPassword password;  // The one that last unlocked it; wiped before anything is booted.
  EFI_HANDLE handle;
};
static_assert(sizeof(HddDriveRecord) == 64);

struct HddSecurityProtocol {
  static constexpr EFI_GUID kGuid = "F4F63529-281E-4040-A313-C1D6766384BE"_guid;

  // The bits of the status.
  static constexpr uint16_t kSupported = 0x01;
  static constexpr uint16_t kEnabled = 0x02;
  static constexpr uint16_t kLocked = 0x04;
  static constexpr uint16_t kFrozen = 0x08;
  static constexpr uint16_t kAttemptsExhausted = 0x10;
  // The bits of the password flags.
  static constexpr uint32_t kMasterPasswordSet = 0x10000;
  static constexpr uint32_t kUserPasswordSet = 0x20000;

  // How the drive is named. With any other value it is numbered.
  enum class BusKind : uint32_t { NamedByPort = 1, NamedByModel = 2 };

  EFI_STATUS(EFIAPI* GetStatus)(HddSecurityProtocol* self, uint16_t* status);
  EFI_STATUS(EFIAPI* SetPassword)(HddSecurityProtocol* self, HddPasswordKind, const char* password, uint16_t revision);
  // Refuses a wrong password also while the drive is not locked: setup verifies the current password with it.
  EFI_STATUS(EFIAPI* Unlock)(HddSecurityProtocol* self, HddPasswordKind, const char* password);
  EFI_STATUS(EFIAPI* DisablePassword)(HddSecurityProtocol* self, HddPasswordKind, const char* password);
  EFI_STATUS(EFIAPI* Freeze)(HddSecurityProtocol* self);
  void* reserved0;
  EFI_STATUS(EFIAPI* GetPasswordFlags)(HddSecurityProtocol* self, uint32_t* flags);
  void* reserved1;
  BusKind busKind;
  // Filled in by the setup driver.
  const size_t* driveCount;
  HddDriveRecord* const* driveRecords;
  char model[40];  // From the IDENTIFY data, padded with blanks or zeros.
};

// Markers without an interface. The storage driver installs the first when a controller's drives are ready for their
// passwords. The setup driver answers with the second on that handle, and then (re)installs the third on its own.
inline constexpr EFI_GUID kHddSecurityReadyMarker = "AD77AE29-4C20-4FDD-8504-8176619B676A"_guid;
inline constexpr EFI_GUID kHddPasswordsCheckedMarker = "1FD29BE6-70D0-42A4-A6E7-E5D10E6AC376"_guid;
inline constexpr EFI_GUID kHddSecuritySettledMarker = "6DE538E4-E391-4881-806C-C8F966FBEE35"_guid;
