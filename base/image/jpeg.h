// Decodes baseline JPEG (ITU-T T.81): 8-bit Y, Cb and Cr, Huffman coded, sampled 4:4:4 or 4:2:0.
//
// Anything else, and a file that ends early, gives EFI_UNSUPPORTED. The reserved byte of each pixel becomes 0.
#pragma once

#include "base/bytes.h"
#include "base/image/blt_buffer.h"

namespace orvo {

bool HasJpegSignature(ByteSpan file);

// For boot logos: walks the file segment by segment and honours restart intervals.
EFI_STATUS JpegToBltBuffer(ByteSpan file, BltBuffer& picture);

// For the graphical toolkit: walks the segments the same way, needs the JFIF mark and refuses restart intervals.
EFI_STATUS JfifToBltBuffer(ByteSpan file, BltBuffer& picture);

}  // namespace orvo
