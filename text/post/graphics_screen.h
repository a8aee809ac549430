// The graphics screen during POST: finding it, choosing its mode, filling it and keeping a copy of it.
#pragma once

#include <optional>

#include "base/image/blt_buffer.h"

namespace orvo {

struct PixelSize {
  size_t width = 0;
  size_t height = 0;

  bool operator==(const PixelSize&) const = default;
};

struct PixelRect {
  size_t x = 0;
  size_t y = 0;
  size_t width = 0;
  size_t height = 0;

  bool operator==(const PixelRect&) const = default;
};

// Renews gEngine.graphicsOutput. It is null unless some graphics output belongs to a real device.
void LocateGraphicsOutput();

// 0 x 0 without a graphics output.
PixelSize GetGopResolution();

// Of two modes that are equally near, the later one wins.
void SetNearestGopMode(size_t width, size_t height);

void ClearGopScreen();
// Only while the quiet-boot logo is shown.
void FillGopRect(const PixelRect& area, BltPixel color);

std::optional<BltBuffer> ReadGopRect(const PixelRect& area);
// Puts the picture in the top-left corner.
void WriteGopScreen(const BltBuffer& picture);

// Around a prompt that needs the text screen: keeps the quiet-boot picture, if there is one, and afterwards brings
// back that picture or the text POST screen.
std::optional<BltBuffer> CaptureGopScreen();
void RestoreGopScreen(std::optional<BltBuffer> picture);

}  // namespace orvo
