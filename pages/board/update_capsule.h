// Finds a firmware image that the operating system has handed over in a capsule (UEFI 2.10, section 8.5.3).
#pragma once

#include "base/bytes.h"

namespace orvo {

// The image where it lies in memory, from its own capsule header on. Empty when there is none.
ByteSpan FindUpdateCapsuleImage();

}  // namespace orvo
