// Setup has no flash routine of its own: each update image carries the driver that checks and writes it.
#pragma once

#include "base/bytes.h"
#include "uefi/board/flash.h"

namespace orvo {

// Authenticates the image, then finds and starts its flash driver in place of any earlier one. It is the only way to a
// flash driver, so nothing that fails the signature check is parsed, run or written. EFI_SECURITY_VIOLATION means a
// firmware image that the board's key did not sign; EFI_NOT_FOUND a file that is no firmware image, signed or not, or
// one without a flash driver; EFI_ACCESS_DENIED a driver that the platform's own image policy refuses to start.
EFI_STATUS LoadFlashDriver(ByteSpan image);

// Asks the driver that LoadFlashDriver has just started whether the image is for this board.
EFI_STATUS VerifyFlashImage(ByteSpan image);

struct FirmwareIdentity {
  String model;
  String version;
  String date;
};

// What the present flash driver describes: the running firmware, or after VerifyFlashImage that image.
std::optional<FirmwareIdentity> ReadFirmwareIdentity();

}  // namespace orvo
