// Starts boot options. Every attempt goes through LaunchDevicePath, and returns only when the boot failed or ended.
#pragma once

#include <cstdint>
#include <span>

#include "base/load_option.h"
#include "engine/boot/boot_menu.h"
#include "uefi/status.h"
#include "uefi/types.h"

namespace orvo {

// Whether a failure is reported to the platform as an error status code.
enum class ReportFailure : bool { No, Yes };

// It takes copies because the started image may enter setup, and so change the option lists.
EFI_STATUS LaunchDevicePath(DevicePath path, Bytes loadOptions, ReportFailure report);

// `orderTail` is the part of BootOrder from this option on; it sets the priorities of a legacy boot.
EFI_STATUS LaunchBootOption(uint16_t number, std::span<const uint16_t> orderTail = {});

// `order` is the order in which the menu displayed its items.
EFI_STATUS LaunchBootMenuItem(size_t item, MenuOrder order, ReportFailure report = ReportFailure::Yes);

// Before any image starts: the console with its cursor off and the colours that it had before the POST screen.
void GiveConsoleBack();

// Try each firmware volume, or each file system, until the file starts.
EFI_STATUS LaunchFvFile(const EFI_GUID& file);
EFI_STATUS LaunchFileFromFileSystems(StringView path);

// The option that is being started, or null.
const BootOptionEntry* CurrentBootOption();

}  // namespace orvo
