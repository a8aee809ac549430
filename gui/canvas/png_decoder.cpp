// PNG by libpng, which leaves a failing call through longjmp.
#include "gui/canvas/png_decoder.h"

#include <png.h>

#include "runtime/library_guard.h"

namespace orvo {
namespace {

constexpr uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// A deflate stream (RFC 1951) expands at most 1032 times, as zlib's technical notes work out.
constexpr uint64_t kMostDeflateExpansion = 1032;

class PngReader {
 public:
  explicit PngReader(ByteSpan file) : input_(file), fileSize_(file.size()) {
    LibraryGuard guard;
    png_ = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
    if (png_) info_ = png_create_info_struct(png_);
  }
  ~PngReader() {
    LibraryGuard guard;
    png_destroy_read_struct(&png_, &info_, nullptr);
  }

  Bitmap Decode() {
    if (!info_ || !Try([this] { ReadHeader(); }) || !IsBelievable()) return {};
    Bitmap bitmap = Bitmap::Create(static_cast<int>(width_), static_cast<int>(height_));
    for (int pass = 0; pass < passes_; ++pass) {
      for (int y = 0; y < bitmap.Height(); ++y) {
        if (!Try([&] { png_read_row(png_, reinterpret_cast<png_bytep>(bitmap.Row(y)), nullptr); })) return {};
      }
    }
    if (hasAlpha_) bitmap.PremultiplyStraightAlpha();
    if (!hasAlpha_) bitmap.SetOpaque(!bitmap.IsEmpty());
    return bitmap;
  }

 private:
  static void OnError(png_structp png, png_const_charp /*message*/) { png_longjmp(png, 1); }
  static void OnWarning(png_structp /*png*/, png_const_charp /*message*/) {}

  static void OnRead(png_structp png, png_bytep data, size_t size) {
    auto& input = *static_cast<ByteReader*>(png_get_io_ptr(png));
    if (CopyBytes({data, size}, input.Take(size)) != size) png_error(png, "truncated");
  }

  // Runs library calls under a guard. `step` must own nothing, as an error skips its destructors.
  template <typename Step>
  [[gnu::noinline]] bool Try(Step step) {
    LibraryGuard guard;
    if (setjmp(png_jmpbuf(png_))) return false;
    step();
    return true;
  }

  // A picture that no screen of setup needs, or whose rows would not fit in the file even compressed to the utmost,
  // is refused before its pixels take memory.
  bool IsBelievable() const {
    return uint64_t{width_} * height_ <= Bitmap::kMaxPicturePixels && storedBytes_ <= fileSize_ * kMostDeflateExpansion;
  }

  // Asks for rows of blue, green, red and alpha bytes, whatever the file holds.
  void ReadHeader() {
    png_set_read_fn(png_, &input_, OnRead);
    png_set_user_limits(png_, Bitmap::kMaxSide, Bitmap::kMaxSide);
    png_set_keep_unknown_chunks(png_, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);  // all but those that make the pixels
    png_read_info(png_, info_);
    // Each row is stored with a filter byte in front (interlaced pictures store a few more).
    storedBytes_ = (uint64_t{png_get_rowbytes(png_, info_)} + 1) * png_get_image_height(png_, info_);
    hasAlpha_ = (png_get_color_type(png_, info_) & PNG_COLOR_MASK_ALPHA) || png_get_valid(png_, info_, PNG_INFO_tRNS);

    png_set_expand(png_);
    png_set_strip_16(png_);
    png_set_gray_to_rgb(png_);
    png_set_bgr(png_);
    png_set_filler(png_, kOpaqueAlpha, PNG_FILLER_AFTER);
    passes_ = png_set_interlace_handling(png_);
    png_read_update_info(png_, info_);
    width_ = png_get_image_width(png_, info_);
    height_ = png_get_image_height(png_, info_);
    if (png_get_rowbytes(png_, info_) != width_ * sizeof(Pixel)) png_error(png_, "unexpected row size");
  }

  ByteReader input_;
  uint64_t fileSize_;
  uint64_t storedBytes_ = 0;
  png_structp png_ = nullptr;
  png_infop info_ = nullptr;
  uint32_t width_ = 0;
  uint32_t height_ = 0;
  int passes_ = 0;
  bool hasAlpha_ = false;
};

}  // namespace

bool HasPngSignature(ByteSpan file) {
  return file.size() >= sizeof(kSignature) && SameBytes(file.first(sizeof(kSignature)), kSignature);
}

Bitmap DecodePng(ByteSpan file) { return PngReader(file).Decode(); }

}  // namespace orvo
