// The blur behind a node that asks for a blurred backdrop.
#pragma once

#include "gui/canvas/bitmap.h"

namespace orvo {

// Replaces each pixel by the opaque mean of the 21 x 21 around it; the edges repeat.
void BlurScreenBitmap(Bitmap& bitmap);

}  // namespace orvo
