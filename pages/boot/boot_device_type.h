// Which picture a boot option's tile gets.
#pragma once

#include <cstdint>

namespace orvo {

enum class BootDeviceType : uint8_t { Floppy = 1, Other = 2, Optical = 3, Usb = 5 };

// Goes by the first node of the option's device path alone.
BootDeviceType GetBootDeviceType(uint16_t optionNumber);

}  // namespace orvo
