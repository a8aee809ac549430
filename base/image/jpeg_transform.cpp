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

// In 64 bits, so that no coefficient of a crafted file can overflow a product.
using Wide = int64_t;

constexpr Wide Descale(Wide value, int bits) { return (value + (Wide{1} << (bits - 1))) >> bits; }

uint8_t Clamp(Wide value) { return static_cast<uint8_t>(std::clamp<Wide>(value, 0, 255)); }

// One line of eight values that lie `stride` apart, into the even and odd halves of the butterfly, scaled by
// 2^kConstBits. The caller adds and subtracts the halves.
struct Halves {
  Wide even[4];
  Wide odd[4];
};

template <typename Value>
Halves Transform(const Value* in, size_t stride) {
  const Wide s0 = in[0], s1 = in[stride], s2 = in[2 * stride], s3 = in[3 * stride];
  const Wide s4 = in[4 * stride], s5 = in[5 * stride], s6 = in[6 * stride], s7 = in[7 * stride];

  const Wide rotated = (s2 + s6) * k0_541196100;
  const Wide even2 = rotated - s6 * k1_847759065;
  const Wide even3 = rotated + s2 * k0_765366865;
  const Wide even0 = (s0 + s4) * (1 << kConstBits);
  const Wide even1 = (s0 - s4) * (1 << kConstBits);

  const Wide z1 = s7 + s1, z2 = s5 + s3, z3 = s7 + s3, z4 = s5 + s1;
  const Wide z5 = (z3 + z4) * k1_175875602;
  const Wide a1 = z1 * -k0_899976223, a2 = z2 * -k2_562915447;
  const Wide a3 = z3 * -k1_961570560 + z5, a4 = z4 * -k0_390180644 + z5;
  const Wide odd0 = s7 * k0_298631336 + a1 + a3;
  const Wide odd1 = s5 * k2_053119869 + a2 + a4;
  const Wide odd2 = s3 * k3_072711026 + a2 + a3;
  const Wide odd3 = s1 * k1_501321110 + a1 + a4;

  return {{even0 + even3, even1 + even2, even1 - even2, even0 - even3}, {odd3, odd2, odd1, odd0}};
}

template <typename Value>
bool HasOnlyFirst(const Value* column) {
  for (size_t row = 1; row < kBlockSide; ++row) {
    if (column[row * kBlockSide] != 0) return false;
  }
  return true;
}

// 16-bit fixed-point factors of the JFIF equations, with the rounding half added where a table ends.
constexpr int kColorBits = 16;
constexpr int32_t kHalf = 1 << (kColorBits - 1);
constexpr int32_t FixColor(double value) { return static_cast<int32_t>(value * (1 << kColorBits) + 0.5); }

struct ColorTables {
  int32_t redPerCr[256];
  int32_t bluePerCb[256];
  int32_t greenPerCr[256];  // Still scaled; the green sum is rounded once.
  int32_t greenPerCb[256];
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
  return tables;
}
constexpr ColorTables kColor = MakeColorTables();

struct Chroma {
  int32_t red;
  int32_t green;
  int32_t blue;
};

Chroma ChromaOf(uint8_t cb, uint8_t cr) {
  return {kColor.redPerCr[cr], (kColor.greenPerCb[cb] + kColor.greenPerCr[cr]) >> kColorBits, kColor.bluePerCb[cb]};
}

BltPixel Pixel(int32_t luma, const Chroma& chroma) {
  return {.Blue = Clamp(luma + chroma.blue),
          .Green = Clamp(luma + chroma.green),
          .Red = Clamp(luma + chroma.red),
          .Reserved = 0};
}

}  // namespace

void InverseDct(const Coefficients& block, uint8_t* out, size_t stride) {
  Wide work[kBlockSize];
  for (size_t column = 0; column < kBlockSide; ++column) {
    const int32_t* in = &block[column];
    if (HasOnlyFirst(in)) {
      const Wide dc = Wide{in[0]} * (1 << kPass1Bits);
      for (size_t row = 0; row < kBlockSide; ++row) work[row * kBlockSide + column] = dc;
      continue;
    }
    const Halves halves = Transform(in, kBlockSide);
    for (size_t i = 0; i < kBlockSide / 2; ++i) {
      work[i * kBlockSide + column] = Descale(halves.even[i] + halves.odd[i], kConstBits - kPass1Bits);
      work[(kBlockSide - 1 - i) * kBlockSide + column] =
          Descale(halves.even[i] - halves.odd[i], kConstBits - kPass1Bits);
    }
  }
  // The row pass also removes the factor 8 of the two one-dimensional passes.
  constexpr int kRowBits = kConstBits + kPass1Bits + 3;
  constexpr Wide kShifted = Wide{kLevelShift} << kRowBits;
  for (size_t row = 0; row < kBlockSide; ++row, out += stride) {
    const Wide* in = &work[row * kBlockSide];
    const Halves halves = Transform(in, 1);
    for (size_t i = 0; i < kBlockSide / 2; ++i) {
      out[i] = Clamp(Descale(halves.even[i] + halves.odd[i] + kShifted, kRowBits));
      out[kBlockSide - 1 - i] = Clamp(Descale(halves.even[i] - halves.odd[i] + kShifted, kRowBits));
    }
  }
}

void InverseDctOfDc(int32_t dc, uint8_t* out, size_t stride) {
  const uint8_t value = Clamp(Descale(Wide{dc} * (1 << kPass1Bits), kPass1Bits + 3) + kLevelShift);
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
