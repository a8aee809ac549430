#include "gui/images/image_decoder.h"

#include "base/image/bmp_decoder.h"
#include "base/image/jpeg.h"
#include "gui/canvas/png_decoder.h"

namespace orvo {
namespace {

// Room for no more pixels than a bitmap takes, so that a small file that claims a huge picture takes no memory.
BltBuffer PictureBuffer() { return {.mostPixels = Bitmap::kMaxPicturePixels}; }

Bitmap DecodeJpeg(ByteSpan file) {
  BltBuffer picture = PictureBuffer();
  if (EFI_ERROR(JpegToBltBuffer(file, picture))) return {};
  return Bitmap::FromBltPixels(picture.memory, static_cast<int>(picture.width), static_cast<int>(picture.height));
}

Bitmap DecodeBmpWithAlpha(ByteSpan file) {
  BltBuffer picture = PictureBuffer();
  if (EFI_ERROR(DecodeBmp(file, picture))) return {};
  return Bitmap::FromStraightAlphaPixels(picture.memory.Span().first(picture.size), static_cast<int>(picture.width),
                                         static_cast<int>(picture.height));
}

}  // namespace

ImageDecoder CreateImageDecoder(ByteSpan file) {
  if (HasPngSignature(file)) return DecodePng;
  if (HasJpegSignature(file)) return DecodeJpeg;
  return DecodeBmpWithAlpha;
}

}  // namespace orvo
