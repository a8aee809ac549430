// Lays a bitmap's rows out after a BMP header, bottom row first.
#include "pages/capture/bmp_file.h"

#include "base/image/bmp.h"

namespace orvo {

Buffer EncodeBmpFile(const Bitmap& bitmap) {
  BmpHeader header{.width = static_cast<uint32_t>(bitmap.Width()),
                   .height = static_cast<uint32_t>(bitmap.Height()),
                   .bitsPerPixel = 8 * sizeof(Pixel)};
  // The rows need no padding: at four bytes to the pixel their length is already a multiple of
  // four, as BMP demands. A width of 1024 makes 4096 bytes.
  const size_t rowSize = header.RowSize();
  header.imageSize = rowSize * header.height;
  header.fileSize = header.pixelOffset + header.imageSize;

  Buffer file = Buffer::AllocateUninitialized(header.fileSize);
  if (!file) return file;
  size_t offset = CopyBytes(file, AsBytes(header));
  // The counter is signed so that it can pass below 0 and end the loop; a height of 0 copies no
  // rows.
  for (int y = bitmap.Height() - 1; y >= 0; --y) {
    offset += CopyBytes(file.Span().subspan(offset), BytesAt(bitmap.Row(y), rowSize));
  }
  return file;
}

}  // namespace orvo
