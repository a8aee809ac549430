// A Compatibility Support Module: a BBS table, and a LegacyBoot that records what it was asked and comes back.
#pragma once

#include <vector>

#include "base/device_path.h"
#include "uefi/legacy_bios.h"

namespace orvo::fake {

struct LegacyBoot {
  std::optional<DevicePath> option;
  std::vector<uint16_t> priorities;  // Of each device, at that moment.
};

struct LegacyBiosDevice {
  LegacyBiosDevice();

  // Returns the device's BBS index. A description is put into the low memory of the simulated machine.
  uint16_t AddDevice(uint16_t type, AsciiView description = {}, EFI_HANDLE handle = nullptr);

  std::vector<BBS_TABLE> devices;
  std::vector<HDD_INFO> channels;
  std::vector<LegacyBoot> boots;
  EFI_STATUS result = EFI_DEVICE_ERROR;
  EFI_LEGACY_BIOS_PROTOCOL protocol{};
};

LegacyBiosDevice& LegacyBios();

}  // namespace orvo::fake
