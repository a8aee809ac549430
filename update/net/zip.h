// Unpacks the first file of a zip archive, past the entries of folders, as its central directory describes it
// (APPNOTE 6.3.10): stored or
// compressed with DEFLATE (RFC 1951), with its sizes in the Zip64 extended information where they need it. Streaming
// writers put sizes and CRC-32 behind the data, in a descriptor; the central directory repeats them, so the
// descriptor is never read.
#pragma once

#include "base/pool.h"

namespace orvo::net {

struct ZipMember {
  String name;  // Without the folders it was packed in; UTF-8 becomes UTF-16, other names keep one unit a byte.
  Buffer contents;
};

// EFI_VOLUME_CORRUPTED for an archive that does not hold together or names nothing, EFI_UNSUPPORTED for a member
// that is encrypted, compressed otherwise or spread over several disks, EFI_CRC_ERROR for damaged data.
EFI_STATUS UnpackFirstMember(ByteSpan archive, ZipMember& member);

}  // namespace orvo::net
