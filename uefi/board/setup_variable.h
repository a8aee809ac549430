// The board's main settings variable, `Setup`. The named fields are those that the setup driver itself reads or writes;
// the ranges between them belong to the board's forms.
#pragma once

#include "uefi/types.h"

enum class TuningProfile : uint8_t { PowerSaving = 0, Normal = 1, Optimal = 2, Customized = 3 };

// When to start the compatibility support module. `csmLaunch` is never Auto.
enum class CsmLaunch : uint8_t { Auto = 0, Enabled = 1, Disabled = 2 };

// Which kind of option ROM a class of devices may run.
enum class OptionRomPolicy : uint8_t { None = 0, Uefi = 2, Legacy = 5, UefiFirst = 6 };

#pragma pack(push, 1)
struct SetupSettings {
  static constexpr char16_t kName[] = u"Setup";
  static constexpr EFI_GUID kGuid = "EC87D643-EBA4-4BB5-A1E5-3F3E36B20DA9"_guid;
  static constexpr size_t kPcrBankCount = 5;  // SHA-1, SHA-256, SHA-384, SHA-512, SM3.

  uint8_t board0[4];
  // A single boot skips the board's status check unless the first is set and the second is not 2.
  uint8_t singleBootStatusCheck;
  uint8_t singleBootStatusMode;
  uint8_t board6[3];

  // The state of the TPM, mirrored here for the forms.
  uint8_t tpmEnabled;
  uint8_t tpmOperation;
  uint8_t tpmHardwareMissing;
  uint8_t tpmDisabled;
  uint8_t tpmActive;
  uint8_t tpmOwned;
  uint8_t tpmCleared;
  uint8_t tpmAuthenticate;
  uint8_t tpmSupport;
  uint8_t tpmError;
  uint8_t tpmSupportEnabled;
  uint8_t tpm20Device;
  uint8_t board21[4];
  uint8_t tpmDeviceType;
  uint8_t board26[2];
  uint8_t pcrBankSupported[kPcrBankCount];
  uint8_t pcrBankActive[kPcrBankCount];
  uint8_t board38[2];
  uint8_t tpmExpected;

  uint8_t board41[208];
  uint8_t sataDisabled;  // 1 leaves the easy mode's storage list empty.
  uint8_t board250[112];

  // With 11 and 1, the board's status screen is shown before the boot wait.
  uint8_t bootStatusCode;
  uint8_t bootStatusPending;
  uint8_t board364[68];

  CsmLaunch csmSetting;
  CsmLaunch csmLaunch;
  uint8_t board434[4];
  uint8_t bootDeviceFilter;
  OptionRomPolicy networkOptionRom;
  OptionRomPolicy storageOptionRom;
  OptionRomPolicy videoOptionRom;
  OptionRomPolicy otherOptionRom;
  uint8_t board443[3];

  uint8_t startInEasyMode;
  TuningProfile tuningProfile;
  uint8_t pageSlidesOff;
  uint8_t board449;
};
#pragma pack(pop)
static_assert(offsetof(SetupSettings, tpmEnabled) == 9 && offsetof(SetupSettings, tpmActive) == 13);
static_assert(offsetof(SetupSettings, tpmError) == 18 && offsetof(SetupSettings, tpmDeviceType) == 25);
static_assert(offsetof(SetupSettings, pcrBankSupported) == 28 && offsetof(SetupSettings, tpmExpected) == 40);
static_assert(offsetof(SetupSettings, sataDisabled) == 249 && offsetof(SetupSettings, bootStatusCode) == 362);
static_assert(offsetof(SetupSettings, csmSetting) == 432 && offsetof(SetupSettings, bootDeviceFilter) == 438);
static_assert(offsetof(SetupSettings, startInEasyMode) == 446 && sizeof(SetupSettings) == 450);
