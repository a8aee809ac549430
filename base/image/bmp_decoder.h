// Decodes the bitmaps that paint programs and converters write, for the graphical toolkit and the boot logo:
// - 1, 4 and 8 bits through a colour table, 16, 24 and 32 bits direct, and 16 or 32 bits with bit fields, with or
//   without an alpha mask;
// - run-length coded rows of 8 and 4 bits (RLE8, RLE4);
// - rows stored bottom-up or top-down;
// - every header from OS/2 1.x's 12 bytes to Windows' fifth version of 124 bytes.
#pragma once

#include "base/image/bmp.h"

namespace orvo {

// The reserved byte of each pixel becomes its alpha, not premultiplied: 0xFF where the file has no alpha, 0 where a
// run-length file skips pixels. A file that is none of the above, or reaches outside itself, gives EFI_UNSUPPORTED.
// `why`, when given, receives the reason for a refusal in a few words, for the debug log.
EFI_STATUS DecodeBmp(ByteSpan file, BltBuffer& picture, AsciiView* why = nullptr);

// For the boot logo, which is drawn on the black screen: the same pixels composed over black, the reserved byte 0.
// A refused file leaves no memory taken.
EFI_STATUS BmpToBltBuffer(ByteSpan file, BltBuffer& picture, AsciiView* why = nullptr);

}  // namespace orvo
