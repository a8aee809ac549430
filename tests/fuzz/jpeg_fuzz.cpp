// Files through both entries of the JPEG decoder.
#include "base/image/jpeg.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  for (const auto decode : {orvo::JpegToBltBuffer, orvo::JfifToBltBuffer}) {
    orvo::BltBuffer picture;
    decode({data, size}, picture);
  }
  return 0;
}
