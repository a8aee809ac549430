// Decodes PNG files (ISO/IEC 15948) of every colour type and depth. The bytes may come from anywhere.
#pragma once

#include "base/bytes.h"
#include "gui/canvas/bitmap.h"

namespace orvo {

bool HasPngSignature(ByteSpan file);

// An empty bitmap when the file is damaged or too large.
Bitmap DecodePng(ByteSpan file);

}  // namespace orvo
