// A separable box blur with a sliding window.
#include "gui/canvas/box_blur.h"

#include <vector>

namespace orvo {
namespace {

constexpr int kRadius = 10;
constexpr uint64_t kTaps = 2 * kRadius + 1;

// The three colour channels in 16 bits each, so that one addition serves them all.
uint64_t Spread(Pixel pixel) { return uint64_t{pixel & 0xFF0000} << 16 | (pixel & 0xFF00) << 8 | (pixel & 0xFF); }

Pixel Mean(uint64_t sums) {
  const auto channel = [sums](int index) {
    return static_cast<Pixel>((sums >> 16 * index & 0xFFFF) / kTaps) << 8 * index;
  };
  return kOpaqueBlack | channel(2) | channel(1) | channel(0);
}

void BlurLine(Pixel* first, int count, size_t stride) {
  std::vector<uint64_t> line(count);
  for (int i = 0; i < count; ++i) line[i] = Spread(first[i * stride]);
  const auto at = [&](int i) { return line[std::clamp(i, 0, count - 1)]; };

  uint64_t sums = 0;
  for (int i = -kRadius; i <= kRadius; ++i) sums += at(i);
  for (int i = 0; i < count; ++i) {
    first[i * stride] = Mean(sums);
    sums = sums + at(i + kRadius + 1) - at(i - kRadius);
  }
}

}  // namespace

void BlurScreenBitmap(Bitmap& bitmap) {
  for (int y = 0; y < bitmap.Height(); ++y) BlurLine(bitmap.Row(y), bitmap.Width(), 1);
  for (int x = 0; x < bitmap.Width(); ++x) BlurLine(bitmap.Row(0) + x, bitmap.Height(), bitmap.Width());
}

}  // namespace orvo
