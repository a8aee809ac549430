// Finds the picture that a reference names.
#include "gui/view/image_ref.h"

#include "gui/images/image_cache.h"

namespace orvo {

const Bitmap& ResolveImage(const ImageRef& image) {
  if (image.file) return GetImageByIdOrFile(*image.file, 0);
  return GetImageByIdOrFile(image.package, static_cast<uint16_t>(image.id));
}

}  // namespace orvo
