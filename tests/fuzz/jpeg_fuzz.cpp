// Any bytes through the JPEG decoder.
#include "base/image/jpeg.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  orvo::BltBuffer picture;
  orvo::AsciiView why;
  orvo::JpegToBltBuffer({data, size}, picture, &why);
  return 0;
}
