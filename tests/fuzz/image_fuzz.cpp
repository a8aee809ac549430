// Any bytes as an image file, through the toolkit's choice of decoder.
#include "gui/images/image_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  orvo::DecodeImage({data, size});
  return 0;
}
