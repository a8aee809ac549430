// Resizes a picture by bilinear interpolation in 8.8 fixed point.
#pragma once

#include "base/image/blt_buffer.h"

namespace orvo {

// Fills the whole of `destination`, whatever its size. The reserved byte of its pixels is left alone.
void ScaleImageBilinear(const BltBuffer& source, BltBuffer& destination);

}  // namespace orvo
