// USB drives as the board names them: by the port that they are plugged into and the vendor and product that they
// report.
#pragma once

#include <optional>

#include "base/device_path.h"
#include "base/strings.h"
#include "uefi/types.h"

namespace orvo {

// The parent port of the last USB node of the path: the hub port that the drive is plugged into.
std::optional<uint8_t> UsbPortOf(const DevicePath& path);

// "Vendor Product" from a USB drive's standard inquiry data, without the padding; nothing for any other drive.
std::optional<String> ReadUsbModel(EFI_HANDLE disk);

}  // namespace orvo
