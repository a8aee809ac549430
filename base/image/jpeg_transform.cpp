// The inverse discrete cosine transform (ITU-T T.81, A.3.3) and the colour conversion of JFIF.
#include "base/image/jpeg_transform.h"

#include <algorithm>

namespace orvo::jpeg {
namespace {

// Where each position of a block stands in the zigzag sequence.
constexpr uint8_t kZigzagIndex[kBlockSize] = {
    0,  1,  5,  6,  14, 15, 27, 28,  //
    2,  4,  7,  13, 16, 26, 29, 42,  //
    3,  8,  12, 17, 25, 30, 41, 43,  //
    9,  11, 18, 24, 31, 40, 44, 53,  //
    10, 19, 23, 32, 39, 45, 52, 54,  //
    20, 22, 33, 38, 46, 51, 55, 60,  //
    21, 34, 37, 47, 50, 56, 59, 61,  //
    35, 36, 48, 49, 57, 58, 62, 63,
};

// Factors have 14 bits of fraction. kSecN is 1 / (2 cos(N pi / 16)).
constexpr int kFractionBits = 14;
constexpr int kSec1 = 8352;
constexpr int kSec2 = 8867;
constexpr int kSec3 = 9852;
constexpr int kSec4 = 11585;
constexpr int kSec5 = 14745;
constexpr int kSec6 = 21407;
constexpr int kSec7 = 41990;

constexpr int kRedPerCr = 23400;
constexpr int kGreenPerCb = 5638;
constexpr int kGreenPerCr = 11700;
constexpr int kBluePerCb = 28190;
constexpr int kLevelShift = 128;

// In 64 bits, since a crafted file can drive the products past 32.
int Times(int value, int factor) { return static_cast<int>((int64_t{value} * factor) >> kFractionBits); }

// B. G. Lee's fast transform of eight values that lie `stride` apart.
void TransformLine(int16_t* line, size_t stride) {
  int in[kBlockSide];
  for (size_t i = 0; i < kBlockSide; ++i) in[i] = line[i * stride];

  const int a0 = Times(in[0], kSec4);
  const int a4 = Times(in[4], kSec4);
  const int t26 = Times(in[2] + in[6], kSec4);
  const int c26 = Times(in[2] + t26, kSec2);
  const int d26 = Times(in[2] - t26, kSec6);
  const int even[] = {a0 + a4 + c26, a0 - a4 + d26, a0 - a4 - d26, a0 + a4 - c26};

  const int t35 = Times(in[3] + in[5], kSec4);
  const int t1357 = Times(in[1] + in[3] + in[5] + in[7], kSec4);
  const int c13 = Times(in[1] + in[3] + t1357, kSec2);
  const int d13 = Times(in[1] + in[3] - t1357, kSec6);
  const int odd[] = {Times(in[1] + t35 + c13, kSec1), Times(in[1] - t35 + d13, kSec3), Times(in[1] - t35 - d13, kSec5),
                     Times(in[1] + t35 - c13, kSec7)};

  for (size_t i = 0; i < kBlockSide / 2; ++i) {
    line[i * stride] = static_cast<int16_t>((even[i] + odd[i]) >> 1);
    line[(kBlockSide - 1 - i) * stride] = static_cast<int16_t>((even[i] - odd[i]) >> 1);
  }
}

uint8_t ToChannel(int64_t scaled) { return static_cast<uint8_t>(std::clamp<int64_t>(scaled >> kFractionBits, 0, 255)); }

}  // namespace

Block InverseDct(const Block& coefficients, ByteSpan quantization) {
  Block block;
  for (size_t i = 0; i < kBlockSize; ++i) {
    block[i] = static_cast<int16_t>(coefficients[kZigzagIndex[i]] * quantization[kZigzagIndex[i]]);
  }
  for (size_t row = 0; row < kBlockSide; ++row) TransformLine(&block[row * kBlockSide], 1);
  for (size_t column = 0; column < kBlockSide; ++column) TransformLine(&block[column], kBlockSide);
  return block;
}

BltPixel YCbCrToPixel(int y, int cb, int cr) {
  const int64_t luma = int64_t{y + kLevelShift} * (1 << kFractionBits);
  return {.Blue = ToChannel(luma + ((kGreenPerCb * cb) >> 3) + kBluePerCb * cb),
          .Green = ToChannel(luma - kGreenPerCb * cb - kGreenPerCr * cr),
          .Red = ToChannel(luma + kRedPerCr * cr),
          .Reserved = 0};
}

}  // namespace orvo::jpeg
