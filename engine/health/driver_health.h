// The driver-health menu, and the repair of a boot device: EFI_DRIVER_HEALTH_PROTOCOL (UEFI 2.10, section 11.10).
#pragma once

#include <optional>

#include "base/strings.h"
#include "uefi/device_path.h"
#include "uefi/status.h"

namespace orvo {

struct SetupControl;

// The name and status of the n-th driver that reports its health.
std::optional<String> GetDriverHealthDriverName(size_t driver);

// Lists that driver's controllers and publishes their number in `DrvHealthCtrlCnt`.
EFI_STATUS RefreshDriverHealthList(size_t driver);

// The name and present status of the n-th listed controller.
std::optional<String> GetDriverHealthControllerName(size_t item);

// Does what the controller's status asks for. A configuration form becomes the control's destination.
void ProcessDriverHealthItem(SetupControl& control, size_t item);

// EFI_SUCCESS when the device is healthy, if need be after a repair.
EFI_STATUS RunDriverHealthForDevicePath(const EFI_DEVICE_PATH_PROTOCOL* path);

// Forgets the driver health items, as at power-on.
void ResetDriverHealthState();

}  // namespace orvo
