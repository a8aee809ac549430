// Writes a bitmap as a BMP file: uncompressed, 32 bits to the pixel, bottom row first.
#pragma once

#include "gui/canvas/bitmap.h"

namespace orvo {

// Tests false when memory is short.
Buffer EncodeBmpFile(const Bitmap& bitmap);

}  // namespace orvo
