// Picks the decoder for an image file by its first bytes. The files may come from anywhere.
#pragma once

#include "base/bytes.h"
#include "gui/canvas/bitmap.h"

namespace orvo {

// Gives an empty bitmap when the file is damaged or too large.
using ImageDecoder = Bitmap (*)(ByteSpan file);

// PNG, JPEG or, for anything else, BMP.
ImageDecoder CreateImageDecoder(ByteSpan file);

inline Bitmap DecodeImage(ByteSpan file) { return CreateImageDecoder(file)(file); }

}  // namespace orvo
