// The arithmetic of the JPEG decoder, in integers: from coefficients to samples, and from samples to pixels.
#pragma once

#include "base/image/blt_buffer.h"
#include "base/image/jpeg_entropy.h"

namespace orvo::jpeg {

// Takes coefficients and their 64 quantization steps in zigzag order. The samples are centred on 0.
Block InverseDct(const Block& coefficients, ByteSpan quantization);

BltPixel YCbCrToPixel(int y, int cb, int cr);

}  // namespace orvo::jpeg
