// The `CallbackItems` variable, in which a driver lists the links that a template of its form stands for. It is asked
// to renew the list just before the rows are made, and hears of the chosen entry through its callback.
#pragma once

#include "uefi/types.h"

#pragma pack(push, 1)
struct CallbackItemList {
  uint16_t count;  // The items follow.
};

struct CallbackItem {
  EFI_HII_HANDLE strings;
  uint16_t promptToken;
  uint16_t helpToken;
};
#pragma pack(pop)
static_assert(sizeof(CallbackItem) == 12);
