// The one check that every update image passes, whether it came from a file, a capsule or the network.
#pragma once

#include "base/bytes.h"
#include "uefi/status.h"

namespace orvo {

// EFI_SECURITY_VIOLATION unless the image ends with a valid signature by the board's key (uefi/board/flash.h). A board
// without a key accepts nothing. No byte of the image is interpreted.
EFI_STATUS AuthenticateUpdateImage(ByteSpan image);

}  // namespace orvo
