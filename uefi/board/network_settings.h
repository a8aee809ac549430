// The variables that steer the online update.
#pragma once

#include "uefi/types.h"

// The board connects its network cards only while this says so.
struct NetworkStackVar {
  static constexpr char16_t kName[] = u"NetworkStackVar";
  static constexpr EFI_GUID kGuid = "D1405D16-7AFC-4695-BB12-41459D3695A2"_guid;

  uint8_t enabled;
  uint8_t board[7];

  bool IsEnabled() const { return enabled == 1; }
};
static_assert(sizeof(NetworkStackVar) == 8);

// Chooses between the two update servers. A board without it counts as active.
struct FTMActiveFlag {
  static constexpr char16_t kName[] = u"FTMActiveFlag";
  static constexpr EFI_GUID kGuid = "4034591C-48EA-4CDC-864F-E7CB61CFD0F2"_guid;

  uint8_t value = 1;

  bool IsActive() const { return value == 1; }
};
