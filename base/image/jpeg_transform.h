// The arithmetic of the JPEG decoder, in integers: from coefficients to samples, and from samples to pixels.
#pragma once

#include <array>

#include "base/image/blt_buffer.h"
#include "base/image/jpeg_markers.h"

namespace orvo::jpeg {

// Dequantized coefficients in natural (row by row) order. Those of an 8-bit picture stay within 2^12; the decoder
// holds a crafted file's to this.
struct alignas(16) Coefficients : std::array<int16_t, kBlockSize> {};
inline constexpr int32_t kMostCoefficient = (1 << 13) - 1;

// The inverse DCT of T.81 A.3.3, level-shifted and clamped to 8 bits, into 8 rows `stride` bytes apart. Leaves the
// block cleared, ready for the next one.
void InverseDct(Coefficients& block, uint8_t* out, size_t stride);
// The same for a block with only its DC coefficient, which is one value throughout.
void InverseDctOfDc(int32_t dc, uint8_t* out, size_t stride);

// One row of pixels from rows of samples that each hold one sample a pixel.
void YCbCrRowToPixels(const uint8_t* y, const uint8_t* cb, const uint8_t* cr, size_t width, BltPixel* out);
// The same with chroma that holds one sample for every two pixels across, for one or two rows of pixels that share
// their chroma (`secondY` and `secondOut` null for one).
void YCbCrHalfRowToPixels(const uint8_t* y, const uint8_t* secondY, const uint8_t* cb, const uint8_t* cr, size_t width,
                          BltPixel* out, BltPixel* secondOut);
void RgbRowToPixels(const uint8_t* r, const uint8_t* g, const uint8_t* b, size_t width, BltPixel* out);
void GreyRowToPixels(const uint8_t* y, size_t width, BltPixel* out);

}  // namespace orvo::jpeg
