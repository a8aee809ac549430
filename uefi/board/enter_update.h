// The variable with which the firmware, or the operating system, asks for the update tool at the next start.
#pragma once

#include "uefi/types.h"

struct EnterJxUpdate {
  static constexpr char16_t kName[] = u"EnterJxUpdate";
  static constexpr EFI_GUID kGuid = "96569704-FCF8-4D11-9972-95C0E1FF65B7"_guid;

  uint8_t value;

  bool IsRequested() const { return value == 1; }
};
