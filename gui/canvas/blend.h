// The inner loops: filling and blending runs of premultiplied pixels ("source over").
#pragma once

#include "gui/canvas/color.h"

namespace orvo {

constexpr Pixel BlendPixel(Pixel source, Pixel target) {
  return source + ScalePixel(target, kOpaqueAlpha - AlphaOf(source));
}

// Replaces the pixels.
void FillRow(Pixel* target, int count, Pixel pixel);

void BlendSolidRow(Pixel* target, int count, Pixel source);
void BlendCoveredRow(Pixel* target, int count, Pixel source, const uint8_t* coverage);
void BlendRow(Pixel* target, int count, const Pixel* source, uint8_t alpha);

Pixel ApplyColorMatrix(Pixel pixel, const ColorMatrix& matrix);

}  // namespace orvo
