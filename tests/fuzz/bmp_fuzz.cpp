// Logo files through the BMP decoder and the scaler.
#include "base/image/bmp_decoder.h"
#include "base/image/scaler.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  orvo::BltBuffer picture, scaled;
  if (EFI_ERROR(orvo::BmpToBltBuffer({data, size}, picture))) return 0;
  scaled.Reserve(7, 5);
  orvo::ScaleImageBilinear(picture, scaled);
  return 0;
}
