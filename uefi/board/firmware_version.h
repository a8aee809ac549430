// The firmware-version protocol, through which a board tells the version that the title lines show.
#pragma once

#include "uefi/status.h"
#include "uefi/types.h"

enum class FirmwareVersionRecord : uint32_t {
  // "M.mm.bbbb yyyy" in decimal digits: the major and minor version, the build and the year.
  Setup = 18,
};

struct FirmwareVersionProtocol {
  static constexpr EFI_GUID kGuid = "17843A87-5EC9-4AD4-BE5E-E9EEEA706525"_guid;

  void* reserved[3];
  // The record is a terminated ASCII text that stays the board's.
  EFI_STATUS(EFIAPI* GetRecord)(FirmwareVersionRecord id, const char** record);
};
