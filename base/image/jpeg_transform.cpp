// The inverse DCT (ITU-T T.81, A.3.3), after Loeffler, Ligtenberg and Moschytz's factorisation with 12
// multiplications in integers of 13 fractional bits, and the colour conversion of JFIF (ECMA TR/98, section 7).
#include "base/image/jpeg_transform.h"

#include <algorithm>

namespace orvo::jpeg {
namespace {

constexpr int kConstBits = 13;
constexpr int kPass1Bits = 2;  // Kept between the column and the row pass.
constexpr int kLevelShift = 128;

constexpr int32_t Fix(double value) { return static_cast<int32_t>(value * (1 << kConstBits) + 0.5); }
constexpr int32_t k0_298631336 = Fix(0.298631336);
constexpr int32_t k0_390180644 = Fix(0.390180644);
constexpr int32_t k0_541196100 = Fix(0.541196100);
constexpr int32_t k0_765366865 = Fix(0.765366865);
constexpr int32_t k0_899976223 = Fix(0.899976223);
constexpr int32_t k1_175875602 = Fix(1.175875602);
constexpr int32_t k1_501321110 = Fix(1.501321110);
constexpr int32_t k1_847759065 = Fix(1.847759065);
constexpr int32_t k1_961570560 = Fix(1.961570560);
constexpr int32_t k2_053119869 = Fix(2.053119869);
constexpr int32_t k2_562915447 = Fix(2.562915447);
constexpr int32_t k3_072711026 = Fix(3.072711026);

template <typename Value>
constexpr Value Descale(Value value, int bits) {
  return (value + (Value{1} << (bits - 1))) >> bits;
}

// What the column pass gives is held to 16 bits, which a real picture never reaches (its values stay within about
// 2^13) and which keeps the row pass within 32 bits whatever a crafted file holds.
constexpr int32_t kMostWork = INT16_MAX;

uint8_t Clamp(int32_t value) { return static_cast<uint8_t>(std::clamp(value, 0, 255)); }

// One line of eight values through the butterflies; `put`(i, value) receives output i scaled by 2^kConstBits.
// In 32 bits: inputs within 2^15 keep every sum below 2^31.
template <typename Put>
[[gnu::always_inline]] inline void TransformLine(int32_t s0, int32_t s1, int32_t s2, int32_t s3, int32_t s4, int32_t s5,
                                                 int32_t s6, int32_t s7, Put&& put) {
  const int32_t rotated = (s2 + s6) * k0_541196100;
  const int32_t even2 = rotated - s6 * k1_847759065;
  const int32_t even3 = rotated + s2 * k0_765366865;
  const int32_t even0 = (s0 + s4) * (1 << kConstBits);
  const int32_t even1 = (s0 - s4) * (1 << kConstBits);
  const int32_t sum0 = even0 + even3, sum3 = even0 - even3;
  const int32_t sum1 = even1 + even2, sum2 = even1 - even2;

  const int32_t z1 = s7 + s1, z2 = s5 + s3, z3 = s7 + s3, z4 = s5 + s1;
  const int32_t z5 = (z3 + z4) * k1_175875602;
  const int32_t a1 = z1 * -k0_899976223, a2 = z2 * -k2_562915447;
  const int32_t a3 = z3 * -k1_961570560 + z5, a4 = z4 * -k0_390180644 + z5;
  const int32_t odd0 = s7 * k0_298631336 + a1 + a3;
  const int32_t odd1 = s5 * k2_053119869 + a2 + a4;
  const int32_t odd2 = s3 * k3_072711026 + a2 + a3;
  const int32_t odd3 = s1 * k1_501321110 + a1 + a4;

  put(0, sum0 + odd3);
  put(7, sum0 - odd3);
  put(1, sum1 + odd2);
  put(6, sum1 - odd2);
  put(2, sum2 + odd1);
  put(5, sum2 - odd1);
  put(3, sum3 + odd0);
  put(4, sum3 - odd0);
}

// 16-bit fixed-point factors of the JFIF equations, with the rounding half added where a table ends.
constexpr int kColorBits = 16;
constexpr int32_t kHalf = 1 << (kColorBits - 1);
constexpr int32_t FixColor(double value) { return static_cast<int32_t>(value * (1 << kColorBits) + 0.5); }

// Luma and a chroma term reach from -227 to 482; the table clamps them to 0 to 255 in one look-up.
constexpr int kClampOffset = 256;
constexpr size_t kClampSize = 1024;

struct ColorTables {
  int32_t redPerCr[256];
  int32_t bluePerCb[256];
  int32_t greenPerCr[256];  // Still scaled; the green sum is rounded once.
  int32_t greenPerCb[256];
  uint8_t clamped[kClampSize];
};

constexpr ColorTables MakeColorTables() {
  ColorTables tables{};
  for (int sample = 0; sample < 256; ++sample) {
    const int32_t centred = sample - kLevelShift;
    tables.redPerCr[sample] = (FixColor(1.402) * centred + kHalf) >> kColorBits;
    tables.bluePerCb[sample] = (FixColor(1.772) * centred + kHalf) >> kColorBits;
    tables.greenPerCr[sample] = -FixColor(0.714136286) * centred;
    tables.greenPerCb[sample] = -FixColor(0.344136286) * centred + kHalf;
  }
  for (size_t i = 0; i < kClampSize; ++i) {
    const int value = static_cast<int>(i) - kClampOffset;
    tables.clamped[i] = static_cast<uint8_t>(value < 0 ? 0 : value > 255 ? 255 : value);
  }
  return tables;
}
constexpr ColorTables kColor = MakeColorTables();

struct Chroma {
  const uint8_t* red;  // Into the clamping table, offset by each term.
  const uint8_t* green;
  const uint8_t* blue;
};

[[gnu::always_inline]] inline Chroma ChromaOf(uint8_t cb, uint8_t cr) {
  const uint8_t* base = kColor.clamped + kClampOffset;
  return {base + kColor.redPerCr[cr], base + ((kColor.greenPerCb[cb] + kColor.greenPerCr[cr]) >> kColorBits),
          base + kColor.bluePerCb[cb]};
}

[[gnu::always_inline]] inline BltPixel Pixel(uint8_t luma, const Chroma& chroma) {
  return {.Blue = chroma.blue[luma], .Green = chroma.green[luma], .Red = chroma.red[luma], .Reserved = 0};
}

}  // namespace

void InverseDct(const Coefficients& block, uint8_t* out, size_t stride) {
  int32_t work[kBlockSize];
  for (size_t column = 0; column < kBlockSide; ++column) {
    const int32_t* in = &block[column];
    int32_t* to = &work[column];
    if ((in[8] | in[16] | in[24] | in[32] | in[40] | in[48] | in[56]) == 0) {
      const int32_t dc = in[0] * (1 << kPass1Bits);
      for (size_t row = 0; row < kBlockSide; ++row) to[row * kBlockSide] = dc;
      continue;
    }
    TransformLine(in[0], in[8], in[16], in[24], in[32], in[40], in[48], in[56], [to](size_t i, int32_t value) {
      to[i * kBlockSide] = std::clamp(Descale(value, kConstBits - kPass1Bits), -kMostWork, kMostWork);
    });
  }
  // The row pass also removes the factor 8 of the two one-dimensional passes.
  constexpr int kRowBits = kConstBits + kPass1Bits + 3;
  constexpr int32_t kShifted = kLevelShift << kRowBits;
  for (size_t row = 0; row < kBlockSide; ++row, out += stride) {
    const int32_t* in = &work[row * kBlockSide];
    if ((in[1] | in[2] | in[3] | in[4] | in[5] | in[6] | in[7]) == 0) {
      std::fill_n(out, kBlockSide, Clamp(Descale(in[0], kPass1Bits + 3) + kLevelShift));
      continue;
    }
    TransformLine(in[0], in[1], in[2], in[3], in[4], in[5], in[6], in[7],
                  [out](size_t i, int32_t value) { out[i] = Clamp(Descale(value + kShifted, kRowBits)); });
  }
}

void InverseDctOfDc(int32_t dc, uint8_t* out, size_t stride) {
  const uint8_t value = Clamp(Descale(dc * (1 << kPass1Bits), kPass1Bits + 3) + kLevelShift);
  for (size_t row = 0; row < kBlockSide; ++row, out += stride) std::fill_n(out, kBlockSide, value);
}

void YCbCrRowToPixels(const uint8_t* y, const uint8_t* cb, const uint8_t* cr, size_t width, BltPixel* out) {
  for (size_t x = 0; x < width; ++x) out[x] = Pixel(y[x], ChromaOf(cb[x], cr[x]));
}

void YCbCrHalfRowToPixels(const uint8_t* y, const uint8_t* cb, const uint8_t* cr, size_t width, BltPixel* out) {
  size_t x = 0;
  for (; x + 1 < width; x += 2) {
    const Chroma chroma = ChromaOf(cb[x / 2], cr[x / 2]);
    out[x] = Pixel(y[x], chroma);
    out[x + 1] = Pixel(y[x + 1], chroma);
  }
  if (x < width) out[x] = Pixel(y[x], ChromaOf(cb[x / 2], cr[x / 2]));
}

void RgbRowToPixels(const uint8_t* r, const uint8_t* g, const uint8_t* b, size_t width, BltPixel* out) {
  for (size_t x = 0; x < width; ++x) out[x] = {.Blue = b[x], .Green = g[x], .Red = r[x], .Reserved = 0};
}

void GreyRowToPixels(const uint8_t* y, size_t width, BltPixel* out) {
  for (size_t x = 0; x < width; ++x) out[x] = {.Blue = y[x], .Green = y[x], .Red = y[x], .Reserved = 0};
}

}  // namespace orvo::jpeg
