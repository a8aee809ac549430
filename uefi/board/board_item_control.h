// The `SIBoardItemControl` variable, with which a board switches optional items of the setup on and off.
#pragma once

#include <cstddef>
#include <cstdint>

#include "uefi/types.h"

struct BoardItemControl {
  static constexpr const char16_t* kName = u"SIBoardItemControl";
  static constexpr EFI_GUID kGuid = "0024FD50-3BC1-436C-BDDD-2C92515C1285"_guid;

  uint8_t board0;
  uint8_t bootMenuKey;  // F8 opens the boot menu in the easy mode
  uint8_t board2[5];
  uint8_t showHotKeyHint;
  uint8_t board8;
  uint8_t hideBrandLogo;
  uint8_t board10[11];
  uint8_t offerMasterPassword;
  uint8_t board22[2];
  uint8_t onlineUpdate;
  uint8_t board25[4];
};
static_assert(sizeof(BoardItemControl) == 29);
static_assert(offsetof(BoardItemControl, showHotKeyHint) == 7 && offsetof(BoardItemControl, hideBrandLogo) == 9);
static_assert(offsetof(BoardItemControl, offerMasterPassword) == 21 && offsetof(BoardItemControl, onlineUpdate) == 24);
