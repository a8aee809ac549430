// One-shot decoding of LZMA data with its 13-byte header, by the LZMA SDK.
#pragma once

#include "base/pool.h"

namespace orvo {

// EFI_BAD_BUFFER_SIZE when the header announces more than `sizeLimit` bytes.
EFI_STATUS DecodeLzma(ByteSpan packed, size_t sizeLimit, Buffer& unpacked);

}  // namespace orvo
