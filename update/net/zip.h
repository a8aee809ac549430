// Unpacks the first member of a zip archive, by its local header alone. The data is raw DEFLATE (RFC 1951).
#pragma once

#include "base/pool.h"

namespace orvo::net {

struct ZipMember {
  String name;
  Buffer contents;
};

// EFI_VOLUME_CORRUPTED for a header that does not fit or names nothing; EFI_CRC_ERROR for damaged data.
EFI_STATUS UnpackFirstMember(ByteSpan archive, ZipMember& member);

}  // namespace orvo::net
