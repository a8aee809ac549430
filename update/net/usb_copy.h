// Keeps a download on the USB drives.
#pragma once

#include "base/bytes.h"
#include "uefi/status.h"

namespace orvo::net {

// Writes the file into the root of every drive on a USB controller of the root bridge, replacing one of that name.
// The name came from the network, so anything but a plain file name is refused.
EFI_STATUS CopyFileToUSB(StringView name, ByteSpan contents);

}  // namespace orvo::net
