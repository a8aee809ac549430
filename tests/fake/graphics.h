// The graphics output device.
#pragma once

#include <vector>

#include "uefi/graphics_output.h"

namespace orvo::fake {

struct GraphicsMode {
  uint32_t width;
  uint32_t height;
};

struct GraphicsDevice {
  GraphicsDevice();

  uint32_t Width() const { return info.HorizontalResolution; }
  uint32_t Height() const { return info.VerticalResolution; }
  uint32_t ColorAt(size_t x, size_t y) const { return pixels.at(y * Width() + x) & 0xFFFFFF; }  // 0xRRGGBB
  bool SavePng(const char* path) const;

  // Replaces the modes on offer and selects one.
  void SetModes(std::vector<GraphicsMode> offered, uint32_t current);

  std::vector<GraphicsMode> modes;
  std::vector<uint32_t> pixels;
  size_t bltCount = 0;  // Blts that wrote to the screen, and their pixels.
  size_t pixelsSent = 0;
  EFI_HANDLE handle = nullptr;
  EFI_GRAPHICS_OUTPUT_MODE_INFORMATION info{};
  EFI_GRAPHICS_OUTPUT_PROTOCOL_MODE state{};
  EFI_GRAPHICS_OUTPUT_PROTOCOL protocol;
};

// 640x480, 800x600 and 1024x768, starting in the last.
GraphicsDevice& Graphics();

}  // namespace orvo::fake
