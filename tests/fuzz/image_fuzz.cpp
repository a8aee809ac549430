// Any bytes as an image file from a stick, through the toolkit's choice of decoder, and as a stick's first sector.
#include "gui/files/foreign_sticks.h"
#include "gui/images/image_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  orvo::DecodeImage({data, size});
  orvo::RecogniseBootSector({data, size});
  return 0;
}
