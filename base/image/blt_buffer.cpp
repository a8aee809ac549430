// Memory for decoded pictures.
#include "base/image/blt_buffer.h"

#include <algorithm>

namespace orvo {

EFI_STATUS BltBuffer::Reserve(uint32_t newWidth, uint32_t newHeight, Fill fill) {
  const uint64_t pixels = uint64_t{newWidth} * newHeight;
  if (pixels == 0 || pixels > std::min(mostPixels, kPixelLimit - 1)) return EFI_UNSUPPORTED;

  size = pixels * sizeof(BltPixel);
  if (!memory) memory = fill == Fill::Cleared ? Buffer::Allocate(size) : Buffer::AllocateUninitialized(size);
  if (!memory) return EFI_OUT_OF_RESOURCES;
  if (memory.size() < size) return EFI_BUFFER_TOO_SMALL;
  width = newWidth;
  height = newHeight;
  return EFI_SUCCESS;
}

}  // namespace orvo
