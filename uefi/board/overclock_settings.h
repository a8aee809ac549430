// The start of the board's overclocking variable, as far as the tuning profiles drive it. The variable may be longer.
#pragma once

#include "uefi/types.h"

struct OverclockSettings {
  static constexpr char16_t kName[] = u"VARSTORE_OCMR_SETTINGS_NAME";
  static constexpr EFI_GUID kGuid = "C05FBA7D-7A92-49E0-BCEE-233B14DCA803"_guid;

  uint8_t memoryProfile;  // The board's own: 0 for none, or the number of the modules' profile to run.
  uint8_t board1[7];
  uint8_t performanceTuning;
  uint8_t board9[4];
  uint8_t powerSaving;
};
static_assert(offsetof(OverclockSettings, performanceTuning) == 8 && offsetof(OverclockSettings, powerSaving) == 13);
