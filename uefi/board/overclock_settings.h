// The start of the board's overclocking variable, as far as the tuning profiles drive it. The variable may be longer.
#pragma once

#include "uefi/types.h"

#pragma pack(push, 1)
struct OverclockSettings {
  static constexpr char16_t kName[] = u"VARSTORE_OCMR_SETTINGS_NAME";
  static constexpr EFI_GUID kGuid = "C05FBA7D-7A92-49E0-BCEE-233B14DCA803"_guid;

  // These three are the reference board's own; zero leaves each to the board.
  uint8_t memoryProfile;
  uint8_t board1;
  uint16_t memoryMegahertz;
  uint8_t coreRatio;
  uint8_t board5[3];
  uint8_t performanceTuning;
  uint8_t board9[4];
  uint8_t powerSaving;
};
#pragma pack(pop)
static_assert(offsetof(OverclockSettings, performanceTuning) == 8 && offsetof(OverclockSettings, powerSaving) == 13);
