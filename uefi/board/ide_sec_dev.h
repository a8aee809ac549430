// IDESecDev, the varstore of the drive-security form: the ATA security state of the drive that the form shows.
#pragma once

#include "uefi/types.h"

struct IdeSecDev {
  static constexpr EFI_GUID kGuid = "3DD0DE67-02D7-4129-914A-9F377CC34B0D"_guid;
  static constexpr char16_t kName[] = u"IDESecDev";
  static constexpr size_t kPasswordLength = 32;

  uint16_t driveCount;
  uint16_t supported;
  uint16_t enabled;
  uint16_t locked;
  uint16_t frozen;
  uint16_t userPasswordSet;
  uint16_t masterPasswordSet;
  uint16_t masterPasswordOffered;
  uint16_t masterPasswordShown;
  // These two only give the form's password questions an address. No password is ever stored in them.
  char16_t userPassword[kPasswordLength];
  char16_t masterPassword[kPasswordLength];
};
static_assert(offsetof(IdeSecDev, userPassword) == 18);
static_assert(sizeof(IdeSecDev) == 146);
