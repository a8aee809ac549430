// The inverse DCT (ITU-T T.81, A.3.3), after Loeffler, Ligtenberg and Moschytz's factorisation with 12
// multiplications in integers of 13 fractional bits, eight lines at a time in SSE2, and the colour conversion of JFIF
// (ECMA TR/98, section 7).
#include "base/image/jpeg_transform.h"

#include <emmintrin.h>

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

uint8_t Clamp(int32_t value) { return static_cast<uint8_t>(std::clamp(value, 0, 255)); }

// The transform works on eight lines at once, in SSE2's 16-bit lanes: each product of the factorisation, summed
// through its butterflies, comes down to one factor for each input, and two inputs with their two factors make one
// PMADDWD. The factors are sums of the 13-bit ones above, so the results are those of the factorisation exactly.
// Inputs of 16 bits keep every sum below 2^31: the largest output takes 61,213 times the largest input.
constexpr int16_t Factor(int32_t value) { return static_cast<int16_t>(value); }
constexpr int16_t kOne = Factor(1 << kConstBits);
constexpr int16_t kEven2From2 = Factor(k0_541196100), kEven2From6 = Factor(k0_541196100 - k1_847759065);
constexpr int16_t kEven3From2 = Factor(k0_541196100 + k0_765366865), kEven3From6 = Factor(k0_541196100);
constexpr int16_t kOdd0From7 = Factor(k0_298631336 - k0_899976223 + k1_175875602 - k1_961570560);
constexpr int16_t kOdd0From1 = Factor(k1_175875602 - k0_899976223);
constexpr int16_t kOdd0From3 = Factor(k1_175875602 - k1_961570560);
constexpr int16_t kOdd1From5 = Factor(k2_053119869 - k2_562915447 + k1_175875602 - k0_390180644);
constexpr int16_t kOdd1From3 = Factor(k1_175875602 - k2_562915447);
constexpr int16_t kOdd1From1 = Factor(k1_175875602 - k0_390180644);
constexpr int16_t kOdd2From3 = Factor(k3_072711026 - k2_562915447 + k1_175875602 - k1_961570560);
constexpr int16_t kOdd2From5 = Factor(k1_175875602 - k2_562915447);
constexpr int16_t kOdd2From7 = Factor(k1_175875602 - k1_961570560);
constexpr int16_t kOdd3From1 = Factor(k1_501321110 - k0_899976223 + k1_175875602 - k0_390180644);
constexpr int16_t kOdd3From7 = Factor(k1_175875602 - k0_899976223);
constexpr int16_t kOdd3From5 = Factor(k1_175875602 - k0_390180644);
constexpr int16_t kOdd3From3 = Factor(k1_175875602);
constexpr int16_t kOddFromLast = Factor(k1_175875602);  // The one input that z5 alone brings in.

using Lanes = __m128i;

// Eight 32-bit results: those of the first four lines and of the last four.
struct Sums {
  Lanes low;
  Lanes high;
  Sums operator+(const Sums& other) const { return {_mm_add_epi32(low, other.low), _mm_add_epi32(high, other.high)}; }
  Sums operator-(const Sums& other) const { return {_mm_sub_epi32(low, other.low), _mm_sub_epi32(high, other.high)}; }
};

// a × fa + b × fb in every lane.
[[gnu::always_inline]] inline Sums Products(Lanes a, Lanes b, int16_t fa, int16_t fb) {
  const Lanes factors = _mm_set1_epi32(
      static_cast<int32_t>(static_cast<uint16_t>(fa) | static_cast<uint32_t>(static_cast<uint16_t>(fb)) << 16));
  return {_mm_madd_epi16(_mm_unpacklo_epi16(a, b), factors), _mm_madd_epi16(_mm_unpackhi_epi16(a, b), factors)};
}

// Rounds off `bits` and narrows to 16 bits, saturating.
[[gnu::always_inline]] inline Lanes Narrow(const Sums& sums, int bits, int32_t bias) {
  const Lanes add = _mm_set1_epi32(bias + (1 << (bits - 1)));
  return _mm_packs_epi32(_mm_srai_epi32(_mm_add_epi32(sums.low, add), bits),
                         _mm_srai_epi32(_mm_add_epi32(sums.high, add), bits));
}

// One pass over eight lines: s[i] holds input i of every line; the outputs replace the inputs.
[[gnu::always_inline]] inline void TransformLines(Lanes (&s)[kBlockSide], int bits, int32_t bias) {
  const Sums even0 = Products(s[0], s[4], kOne, kOne);
  const Sums even1 = Products(s[0], s[4], kOne, Factor(-kOne));
  const Sums even2 = Products(s[2], s[6], kEven2From2, kEven2From6);
  const Sums even3 = Products(s[2], s[6], kEven3From2, kEven3From6);
  const Sums sum0 = even0 + even3, sum3 = even0 - even3, sum1 = even1 + even2, sum2 = even1 - even2;

  const Sums odd0 = Products(s[7], s[1], kOdd0From7, kOdd0From1) + Products(s[3], s[5], kOdd0From3, kOddFromLast);
  const Sums odd1 = Products(s[5], s[3], kOdd1From5, kOdd1From3) + Products(s[1], s[7], kOdd1From1, kOddFromLast);
  const Sums odd2 = Products(s[3], s[5], kOdd2From3, kOdd2From5) + Products(s[7], s[1], kOdd2From7, kOddFromLast);
  const Sums odd3 = Products(s[1], s[7], kOdd3From1, kOdd3From7) + Products(s[5], s[3], kOdd3From5, kOdd3From3);

  s[0] = Narrow(sum0 + odd3, bits, bias);
  s[7] = Narrow(sum0 - odd3, bits, bias);
  s[1] = Narrow(sum1 + odd2, bits, bias);
  s[6] = Narrow(sum1 - odd2, bits, bias);
  s[2] = Narrow(sum2 + odd1, bits, bias);
  s[5] = Narrow(sum2 - odd1, bits, bias);
  s[3] = Narrow(sum3 + odd0, bits, bias);
  s[4] = Narrow(sum3 - odd0, bits, bias);
}

[[gnu::always_inline]] inline void Transpose(Lanes (&r)[kBlockSide]) {
  const Lanes a0 = _mm_unpacklo_epi16(r[0], r[1]), a1 = _mm_unpackhi_epi16(r[0], r[1]);
  const Lanes a2 = _mm_unpacklo_epi16(r[2], r[3]), a3 = _mm_unpackhi_epi16(r[2], r[3]);
  const Lanes a4 = _mm_unpacklo_epi16(r[4], r[5]), a5 = _mm_unpackhi_epi16(r[4], r[5]);
  const Lanes a6 = _mm_unpacklo_epi16(r[6], r[7]), a7 = _mm_unpackhi_epi16(r[6], r[7]);
  const Lanes b0 = _mm_unpacklo_epi32(a0, a2), b1 = _mm_unpackhi_epi32(a0, a2);
  const Lanes b2 = _mm_unpacklo_epi32(a1, a3), b3 = _mm_unpackhi_epi32(a1, a3);
  const Lanes b4 = _mm_unpacklo_epi32(a4, a6), b5 = _mm_unpackhi_epi32(a4, a6);
  const Lanes b6 = _mm_unpacklo_epi32(a5, a7), b7 = _mm_unpackhi_epi32(a5, a7);
  r[0] = _mm_unpacklo_epi64(b0, b4);
  r[1] = _mm_unpackhi_epi64(b0, b4);
  r[2] = _mm_unpacklo_epi64(b1, b5);
  r[3] = _mm_unpackhi_epi64(b1, b5);
  r[4] = _mm_unpacklo_epi64(b2, b6);
  r[5] = _mm_unpackhi_epi64(b2, b6);
  r[6] = _mm_unpacklo_epi64(b3, b7);
  r[7] = _mm_unpackhi_epi64(b3, b7);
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

void InverseDct(Coefficients& block, uint8_t* out, size_t stride) {
  Lanes lines[kBlockSide];
  for (size_t row = 0; row < kBlockSide; ++row) {
    auto* line = reinterpret_cast<Lanes*>(&block[row * kBlockSide]);
    lines[row] = _mm_load_si128(line);
    _mm_store_si128(line, _mm_setzero_si128());
  }
  // Columns first, keeping kPass1Bits of fraction; what they give saturates at 16 bits, which a real picture never
  // reaches (its values stay within about 2^13).
  TransformLines(lines, kConstBits - kPass1Bits, 0);
  Transpose(lines);
  // The row pass also removes the factor 8 of the two one-dimensional passes, and adds the level shift.
  constexpr int kRowBits = kConstBits + kPass1Bits + 3;
  TransformLines(lines, kRowBits, kLevelShift << kRowBits);
  Transpose(lines);
  for (size_t row = 0; row < kBlockSide; ++row, out += stride) {
    _mm_storel_epi64(reinterpret_cast<Lanes*>(out), _mm_packus_epi16(lines[row], lines[row]));
  }
}

void InverseDctOfDc(int32_t dc, uint8_t* out, size_t stride) {
  const uint8_t value = Clamp(Descale(dc * (1 << kPass1Bits), kPass1Bits + 3) + kLevelShift);
  for (size_t row = 0; row < kBlockSide; ++row, out += stride) std::fill_n(out, kBlockSide, value);
}

namespace {

// The chroma terms of the JFIF equations for eight samples, in 16-bit lanes, as the tables give them: each factor
// of 16 fractional bits is split into a whole part and a part that fits PMADDWD, which changes no rounding.
struct ChromaLanes {
  Lanes red;
  Lanes green;
  Lanes blue;
};

// Rounds off the fraction: the tables' half is added there.
[[gnu::always_inline]] inline Lanes Rounded(const Sums& sums) { return Narrow(sums, kColorBits, 0); }

[[gnu::always_inline]] inline ChromaLanes ChromaTerms(Lanes cb, Lanes cr) {
  const Lanes centre = _mm_set1_epi16(kLevelShift);
  cb = _mm_sub_epi16(cb, centre);
  cr = _mm_sub_epi16(cr, centre);
  const Lanes zero = _mm_setzero_si128();
  constexpr int32_t kWhole = 1 << kColorBits;
  // 1.402 = 1 + 0.402, 1.772 = 2 - 0.228, and for green 0.714 = 1 - 0.286.
  const Lanes red = Rounded(Products(cr, zero, Factor(FixColor(1.402) - kWhole), 0));
  const Lanes blue = Rounded(Products(cb, zero, Factor(FixColor(1.772) - 2 * kWhole), 0));
  const Lanes green = Rounded(Products(cb, cr, Factor(-FixColor(0.344136286)), Factor(kWhole - FixColor(0.714136286))));
  return {_mm_add_epi16(red, cr), _mm_sub_epi16(green, cr), _mm_add_epi16(blue, _mm_add_epi16(cb, cb))};
}

// Sixteen pixels from sixteen luma samples and the chroma terms of the first eight pixels and of the last eight.
[[gnu::always_inline]] inline void StorePixels(Lanes luma, const ChromaLanes& first, const ChromaLanes& last,
                                               BltPixel* out) {
  const Lanes zero = _mm_setzero_si128();
  const Lanes low = _mm_unpacklo_epi8(luma, zero), high = _mm_unpackhi_epi8(luma, zero);
  const Lanes blue = _mm_packus_epi16(_mm_add_epi16(low, first.blue), _mm_add_epi16(high, last.blue));
  const Lanes green = _mm_packus_epi16(_mm_add_epi16(low, first.green), _mm_add_epi16(high, last.green));
  const Lanes red = _mm_packus_epi16(_mm_add_epi16(low, first.red), _mm_add_epi16(high, last.red));
  const Lanes blueGreenLow = _mm_unpacklo_epi8(blue, green), blueGreenHigh = _mm_unpackhi_epi8(blue, green);
  const Lanes redLow = _mm_unpacklo_epi8(red, zero), redHigh = _mm_unpackhi_epi8(red, zero);
  auto* to = reinterpret_cast<Lanes*>(out);
  _mm_storeu_si128(to, _mm_unpacklo_epi16(blueGreenLow, redLow));
  _mm_storeu_si128(to + 1, _mm_unpackhi_epi16(blueGreenLow, redLow));
  _mm_storeu_si128(to + 2, _mm_unpacklo_epi16(blueGreenHigh, redHigh));
  _mm_storeu_si128(to + 3, _mm_unpackhi_epi16(blueGreenHigh, redHigh));
}

ChromaLanes Doubled(const ChromaLanes& terms, bool high) {
  const auto twice = [high](Lanes lanes) {
    return high ? _mm_unpackhi_epi16(lanes, lanes) : _mm_unpacklo_epi16(lanes, lanes);
  };
  return {twice(terms.red), twice(terms.green), twice(terms.blue)};
}

constexpr size_t kPixelsAtOnce = 16;

}  // namespace

void YCbCrRowToPixels(const uint8_t* y, const uint8_t* cb, const uint8_t* cr, size_t width, BltPixel* out) {
  const Lanes zero = _mm_setzero_si128();
  size_t x = 0;
  for (; x + kPixelsAtOnce <= width; x += kPixelsAtOnce) {
    const Lanes blue = _mm_loadu_si128(reinterpret_cast<const Lanes*>(cb + x));
    const Lanes red = _mm_loadu_si128(reinterpret_cast<const Lanes*>(cr + x));
    const ChromaLanes first = ChromaTerms(_mm_unpacklo_epi8(blue, zero), _mm_unpacklo_epi8(red, zero));
    const ChromaLanes last = ChromaTerms(_mm_unpackhi_epi8(blue, zero), _mm_unpackhi_epi8(red, zero));
    StorePixels(_mm_loadu_si128(reinterpret_cast<const Lanes*>(y + x)), first, last, out + x);
  }
  for (; x < width; ++x) out[x] = Pixel(y[x], ChromaOf(cb[x], cr[x]));
}

void YCbCrHalfRowToPixels(const uint8_t* y, const uint8_t* secondY, const uint8_t* cb, const uint8_t* cr, size_t width,
                          BltPixel* out, BltPixel* secondOut) {
  const Lanes zero = _mm_setzero_si128();
  size_t x = 0;
  for (; x + kPixelsAtOnce <= width; x += kPixelsAtOnce) {
    const Lanes blue = _mm_loadl_epi64(reinterpret_cast<const Lanes*>(cb + x / 2));
    const Lanes red = _mm_loadl_epi64(reinterpret_cast<const Lanes*>(cr + x / 2));
    const ChromaLanes terms = ChromaTerms(_mm_unpacklo_epi8(blue, zero), _mm_unpacklo_epi8(red, zero));
    const ChromaLanes first = Doubled(terms, false), last = Doubled(terms, true);
    StorePixels(_mm_loadu_si128(reinterpret_cast<const Lanes*>(y + x)), first, last, out + x);
    if (secondOut)
      StorePixels(_mm_loadu_si128(reinterpret_cast<const Lanes*>(secondY + x)), first, last, secondOut + x);
  }
  for (; x < width; ++x) {
    const Chroma chroma = ChromaOf(cb[x / 2], cr[x / 2]);
    out[x] = Pixel(y[x], chroma);
    if (secondOut) secondOut[x] = Pixel(secondY[x], chroma);
  }
}

void RgbRowToPixels(const uint8_t* r, const uint8_t* g, const uint8_t* b, size_t width, BltPixel* out) {
  for (size_t x = 0; x < width; ++x) out[x] = {.Blue = b[x], .Green = g[x], .Red = r[x], .Reserved = 0};
}

void GreyRowToPixels(const uint8_t* y, size_t width, BltPixel* out) {
  for (size_t x = 0; x < width; ++x) out[x] = {.Blue = y[x], .Green = y[x], .Red = y[x], .Reserved = 0};
}

}  // namespace orvo::jpeg
