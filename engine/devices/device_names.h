// Texts for boot devices that are composed from device paths and from what the hardware reports.
#pragma once

#include <cstdint>
#include <optional>

#include "base/device_path.h"
#include "uefi/legacy_bios.h"

namespace orvo {

// A short generic form, for devices that have no name.
String DevicePathToText(const DevicePath& path);

// Where a legacy device is attached, such as "SATA 0" or "USB 2".
std::optional<String> GetBbsDeviceName(EFI_HANDLE device, uint16_t bbsIndex, std::span<const HDD_INFO> channels);

// The name of a legacy device in menus: its own description, or else its place and type, and then its size.
String GetLegacyDeviceName(const BBS_TABLE& device, uint16_t bbsIndex, std::span<const HDD_INFO> channels);

}  // namespace orvo
