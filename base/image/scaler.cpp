// The bilinear scaler.
#include "base/image/scaler.h"

#include <algorithm>

namespace orvo {
namespace {

constexpr int kFractionBits = 8;
constexpr int kOne = 1 << kFractionBits;

// The two source columns or rows between which a destination pixel lies. The last one is its own neighbour.
struct Sample {
  Sample(size_t position, size_t count)
      : first(position >> kFractionBits),
        second(std::min(first + 1, count - 1)),
        weight(static_cast<int>(position % kOne)) {}

  int Blend(int atFirst, int atSecond) const { return atFirst * kOne + weight * (atSecond - atFirst); }

  size_t first;
  size_t second;
  int weight;
};

}  // namespace

void ScaleImageBilinear(const BltBuffer& source, BltBuffer& destination) {
  if (source.Pixels().empty() || destination.Pixels().empty()) return;
  const size_t stepX = size_t{source.width} * kOne / destination.width;
  const size_t stepY = size_t{source.height} * kOne / destination.height;

  for (size_t y = 0; y < destination.height; ++y) {
    const Sample rows(y * stepY, source.height);
    const auto upper = source.Row(rows.first);
    const auto lower = source.Row(rows.second);
    const auto out = destination.Row(y);
    for (size_t x = 0; x < out.size(); ++x) {
      const Sample columns(x * stepX, source.width);
      const auto interpolate = [&](uint8_t BltPixel::*channel) {
        const int top = columns.Blend(upper[columns.first].*channel, upper[columns.second].*channel);
        const int bottom = columns.Blend(lower[columns.first].*channel, lower[columns.second].*channel);
        return static_cast<uint8_t>(rows.Blend(top, bottom) >> (2 * kFractionBits));
      };
      out[x].Blue = interpolate(&BltPixel::Blue);
      out[x].Green = interpolate(&BltPixel::Green);
      out[x].Red = interpolate(&BltPixel::Red);
    }
  }
}

}  // namespace orvo
