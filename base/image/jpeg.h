// Decodes JPEG files of the baseline sequential process of ITU-T T.81 and its extended sequential variant with
// Huffman coding: 8-bit samples; one component (grey) or three (YCbCr, or RGB as an Adobe segment may say); any
// sampling factors from 1 to 4; interleaved scans or one component per scan, in any order; restart intervals; tables
// shared, or redefined between scans. Progressive, lossless, hierarchical and arithmetic-coded files, 12-bit
// samples, four components (CMYK, YCCK) and a height left to a DNL segment are refused, each with its reason.
//
// A file that ends early, or whose coded data is damaged, gives EFI_UNSUPPORTED. The reserved byte of each pixel
// becomes 0.
#pragma once

#include "base/bytes.h"
#include "base/image/blt_buffer.h"

namespace orvo {

bool HasJpegSignature(ByteSpan file);

// `why`, when given, receives the reason for a refusal in a few words, for the debug log.
EFI_STATUS JpegToBltBuffer(ByteSpan file, BltBuffer& picture, AsciiView* why = nullptr);

}  // namespace orvo
