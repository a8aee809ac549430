// Four pixels at a time, with nothing but masks, shifts, additions and 16-bit multiplications: an emulator translates
// those one to one, whereas it calls a helper for every pack, unpack or shuffle.
#include "gui/canvas/blend.h"

#include <algorithm>

namespace orvo {
namespace {

using Quad [[gnu::vector_size(16), gnu::aligned(4), gnu::may_alias]] = uint32_t;
using Lanes [[gnu::vector_size(16)]] = uint16_t;
using Pair [[gnu::aligned(4), gnu::may_alias]] = uint64_t;

constexpr int kQuad = 4;
constexpr uint64_t kBothAlphas = 0xFF000000FF000000;

[[gnu::always_inline]] inline Quad Load(const Pixel* pixels) { return *reinterpret_cast<const Quad*>(pixels); }
[[gnu::always_inline]] inline void Store(Pixel* pixels, Quad quad) { *reinterpret_cast<Quad*>(pixels) = quad; }

// ScalePixel, with each pixel's factor in both of its lanes.
[[gnu::always_inline]] inline Quad Scale(Quad quad, Lanes factors) {
  const Lanes redBlue = (Lanes(quad) & 0xFF) * factors + 0x80;
  const Lanes alphaGreen = (Lanes(quad) >> 8) * factors + 0x80;
  return Quad((redBlue + (redBlue >> 8)) >> 8 | ((alphaGreen + (alphaGreen >> 8)) & 0xFF00));
}

[[gnu::always_inline]] inline Quad Blend(Quad source, Quad target) {
  const Quad transparency = ~source >> 24;
  return source + Scale(target, Lanes(transparency | transparency << 16));
}

// Most of what is blended is a plain colour over another: four pixels that are blended as the four before them were
// take the result of those, which costs an emulator a comparison where the blend costs it a dozen vector operations.
class Recent {
 public:
  // Stores the result again when the pixels (and the source pixels, if any) are those of the last blend.
  bool Repeats(Pixel* target, const Pair* source = nullptr) {
    const Pair* pairs = reinterpret_cast<const Pair*>(target);
    if (!valid_ || pairs[0] != target_[0] || pairs[1] != target_[1]) return false;
    if (source && (source[0] != source_[0] || source[1] != source_[1])) return false;
    Store(target, result_);
    return true;
  }

  void Keep(Pixel* target, Quad result) { Keep(target, nullptr, result); }
  void Keep(Pixel* target, const Pair* source, Quad result) {
    const Pair* pairs = reinterpret_cast<const Pair*>(target);
    target_[0] = pairs[0];
    target_[1] = pairs[1];
    if (source) {
      source_[0] = source[0];
      source_[1] = source[1];
    }
    result_ = result;
    valid_ = true;
    Store(target, result);
  }

 private:
  bool valid_ = false;
  uint64_t target_[2] = {};
  uint64_t source_[2] = {};
  Quad result_{};
};

}  // namespace

void FillRow(Pixel* target, int count, Pixel pixel) {
  const Quad quad = Quad{} + pixel;
  int done = 0;
#pragma GCC unroll 4
  for (; done + kQuad <= count; done += kQuad) Store(target + done, quad);
  for (; done < count; ++done) target[done] = pixel;
}

void BlendSolidRow(Pixel* target, int count, Pixel source) {
  if (AlphaOf(source) == kOpaqueAlpha) return FillRow(target, count, source);
  if (source == 0) return;
  const Quad quad = Quad{} + source;
  const Lanes transparency = Lanes{} + static_cast<uint16_t>(kOpaqueAlpha - AlphaOf(source));
  Recent recent;
#pragma GCC unroll 2
  for (int done = 0; done + kQuad <= count; done += kQuad) {
    if (recent.Repeats(target + done)) continue;
    recent.Keep(target + done, quad + Scale(Load(target + done), transparency));
  }
  for (int done = count / kQuad * kQuad; done < count; ++done) target[done] = BlendPixel(source, target[done]);
}

void BlendCoveredRow(Pixel* target, int count, Pixel source, const uint8_t* coverage) {
  for (int i = 0; i < count; ++i) {
    if (coverage[i] == 0) continue;
    const Pixel covered = ScalePixel(source, coverage[i]);
    target[i] = target[i] == 0 ? covered : BlendPixel(covered, target[i]);
  }
}

void BlendRow(Pixel* target, int count, const Pixel* source, uint8_t alpha) {
  const Lanes fade = Lanes{} + static_cast<uint16_t>(alpha);
  Recent recent;
  int done = 0;
  for (; done + kQuad <= count; done += kQuad) {
    // Most of a layer is either empty or solid.
    const Pair* pairs = reinterpret_cast<const Pair*>(source + done);
    if ((pairs[0] | pairs[1]) == 0) continue;
    const Quad quad = Load(source + done);
    if (alpha == kOpaqueAlpha && (pairs[0] & pairs[1] & kBothAlphas) == kBothAlphas) {
      Store(target + done, quad);
    } else if (!recent.Repeats(target + done, pairs)) {
      recent.Keep(target + done, pairs, Blend(alpha == kOpaqueAlpha ? quad : Scale(quad, fade), Load(target + done)));
    }
  }
  for (; done < count; ++done) target[done] = BlendPixel(ScalePixel(source[done], alpha), target[done]);
}

Pixel ApplyColorMatrix(Pixel pixel, const ColorMatrix& matrix) {
  constexpr int kShifts[] = {16, 8, 0, 24};  // red, green, blue, alpha
  constexpr size_t kChannels = std::size(kShifts);
  const float alpha = AlphaOf(pixel);
  float straight[kChannels] = {0, 0, 0, alpha};
  for (size_t i = 0; i + 1 < kChannels && alpha > 0; ++i) straight[i] = (pixel >> kShifts[i] & 0xFF) * 255 / alpha;

  Color color = 0;
  for (size_t row = 0; row < kChannels; ++row) {
    const float* factors = &matrix[row * (kChannels + 1)];
    float sum = factors[kChannels] + 0.5f;
    for (size_t i = 0; i < kChannels; ++i) sum += factors[i] * straight[i];
    color |= static_cast<Color>(std::clamp(sum, 0.0f, 255.0f)) << kShifts[row];
  }
  return Premultiply(color);
}

}  // namespace orvo
