// Colours as the toolkit names them, and pixels as its bitmaps hold them.
#pragma once

#include <array>
#include <cstdint>

namespace orvo {

// 0xAARRGGBB with straight alpha.
using Color = uint32_t;

// 0xAARRGGBB with the colour channels premultiplied by alpha. In memory that is blue, green, red, alpha, so an opaque
// pixel is also a Blt pixel.
using Pixel = uint32_t;

inline constexpr uint8_t kOpaqueAlpha = 0xFF;
inline constexpr Color kOpaqueBlack = 0xFF000000;
inline constexpr Color kOpaqueWhite = 0xFFFFFFFF;

// Four rows (red, green, blue, alpha) of five factors: one for each straight channel, and an offset in 0..255.
using ColorMatrix = std::array<float, 20>;

constexpr uint8_t AlphaOf(uint32_t colorOrPixel) { return static_cast<uint8_t>(colorOrPixel >> 24); }
constexpr Color WithAlpha(Color color, uint8_t alpha) { return (color & 0x00FFFFFF) | uint32_t{alpha} << 24; }

// Each of the four channels times factor / 255, rounded; two channels share one multiplication.
constexpr Pixel ScalePixel(Pixel pixel, uint32_t factor) {
  constexpr uint32_t kLanes = 0x00FF00FF;
  constexpr uint32_t kHalf = 0x00800080;
  const uint32_t redBlue = (pixel & kLanes) * factor + kHalf;
  const uint32_t alphaGreen = (pixel >> 8 & kLanes) * factor + kHalf;
  return ((redBlue + (redBlue >> 8 & kLanes)) >> 8 & kLanes) | ((alphaGreen + (alphaGreen >> 8 & kLanes)) & ~kLanes);
}

constexpr Pixel Premultiply(Color color) { return ScalePixel(WithAlpha(color, kOpaqueAlpha), AlphaOf(color)); }

}  // namespace orvo
