// Every picture is decoded once and kept for the driver's life. A load that fails gives the placeholder and is tried
// again at the next request.
#pragma once

#include "base/bytes.h"
#include "gui/canvas/bitmap.h"
#include "uefi/types.h"

namespace orvo {

// "invalid.png" of the driver's own volume, else the board's own placeholder, else an empty bitmap.
const Bitmap& GetPlaceholderImage();

// A name that FileOpen understands, of at most 255 characters.
const Bitmap& GetImageByPath(AsciiView path);

// Image `id` of the provider's package `guid`; with id 0, the picture in the firmware file `guid`.
const Bitmap& GetImageByIdOrFile(const EFI_GUID& guid, uint16_t id);

// A new image of Blt pixels. It replaces, and so frees, the one that was made under the same key.
const Bitmap& GetImageFromPixels(ByteSpan pixels, int width, int height, const EFI_GUID& key);

// Empties the image caches, as at power-on.
void ResetImageCacheState();

}  // namespace orvo
