// The way to the Compatibility Support Module, and the priorities that it is given before a legacy boot.
#pragma once

#include "engine/boot/boot_options.h"
#include "uefi/legacy_bios.h"

namespace orvo {

// Null on a platform without one.
EFI_LEGACY_BIOS_PROTOCOL* LocateLegacyBios();

struct BbsInfo {
  std::span<const HDD_INFO> channels;
  std::span<BBS_TABLE> devices;
};

std::optional<BbsInfo> GetBbsInfo();

// The device type of a path that begins with a BBS node; nothing for any other path.
std::optional<uint16_t> GetBbsDeviceType(const DevicePath& path);

// Ranks the devices of the legacy options in `order`, or those of `option` alone when the order is empty.
void SetBbsPriorities(const BootOptionEntry& option, std::span<const uint16_t> order);

// Ranks one device of the option first, and then the others as BootOrder has them.
void PrioritizeLegacyDevice(const BootOptionEntry& option, size_t device);

}  // namespace orvo
