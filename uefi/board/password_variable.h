// The variable that holds the two setup passwords and the boot logo setting.
#pragma once

#include "uefi/types.h"

enum class QuietBoot : uint8_t { Off = 0, On = 1, NativeResolution = 2 };

#pragma pack(push, 1)
struct PasswordVariable {
  static constexpr char16_t kName[] = u"OXRVKSSetup";
  static constexpr EFI_GUID kGuid = "C811FA38-42C8-4579-A9BB-60E94EDDFB34"_guid;
  static constexpr size_t kPasswordLength = 20;

  // Upper-cased and encoded, not terminated. All zero means that the password is not set.
  char16_t userPassword[kPasswordLength];
  char16_t administratorPassword[kPasswordLength];
  QuietBoot quietBoot;
};
#pragma pack(pop)
static_assert(sizeof(PasswordVariable) == 81);

// The leading bytes that no kind of defaults may change.
inline constexpr size_t kPasswordFieldsSize = offsetof(PasswordVariable, quietBoot);
