// The writable flash unit: byte-wide CFI flash with the Intel command set.
#pragma once

#include "base/bytes.h"

namespace orvo::flash {

// Erases the block at `address`, programs up to a block of data into it and reads it back.
bool RewriteBlock(uintptr_t address, ByteSpan data);

}  // namespace orvo::flash
