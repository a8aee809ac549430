// The toolkit's BMP decoder against bitmaps that ImageMagick and PIL write, decoded by those programs as reference.
#include "base/image/bmp_decoder.h"

#include <gtest/gtest.h>

#include "tests/fake/firmware.h"
#include "tests/host/support/peer_tools.h"

namespace orvo {
namespace {

constexpr uint32_t kWidth = 13;  // Odd, so that rows of every depth are padded.
constexpr uint32_t kHeight = 7;
constexpr size_t kChannels = 4;

const std::string kMagick = "/usr/bin/convert ";
const std::string kPil = "/usr/bin/python3 -c 'import sys; from PIL import Image; ";

// Red across, green down, a little blue pattern; alpha across when asked for (the first column is transparent).
Bytes Source(bool withAlpha) {
  const std::string header = "P7\nWIDTH " + std::to_string(kWidth) + "\nHEIGHT " + std::to_string(kHeight) +
                             "\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n";
  ByteWriter pam;
  pam.Append(ElementBytes(header));
  for (uint32_t y = 0; y < kHeight; ++y) {
    for (uint32_t x = 0; x < kWidth; ++x) pam.U8(x * 19).U8(y * 36).U8((x + y) % 3 * 100).U8(withAlpha ? x * 20 : 255);
  }
  return pam.Finish();
}

// What ImageMagick writes from the source, with its options.
Bytes Magick(const std::string& options, bool withAlpha) {
  return RunPeer(kMagick + "PAM:{} " + options, Source(withAlpha));
}

// What PIL writes from the source's pixels, converted to `mode`.
Bytes Pil(const std::string& mode) {
  const std::string size = "(" + std::to_string(kWidth) + "," + std::to_string(kHeight) + ")";
  return RunPeer(kPil + "raw = open(sys.argv[1], \"rb\").read()[-" + std::to_string(kWidth * kHeight * kChannels) +
                     ":]; out = open(\"/dev/stdout\", \"wb\"); Image.frombytes(\"RGBA\", " + size +
                     ", raw).convert(\"" + mode + "\").save(out, \"BMP\")' {}",
                 Source(false));
}

Bytes DecodedByMagick(ByteSpan bmp) { return RunPeer(kMagick + "BMP:{} -depth 8 RGBA:-", bmp); }
Bytes DecodedByPil(ByteSpan bmp) {
  return RunPeer(kPil + "open(\"/dev/stdout\", \"wb\").write(Image.open(sys.argv[1]).convert(\"RGBA\").tobytes())' {}",
                 bmp);
}

// Channels may differ by one where a 5-bit field is widened; colours of transparent pixels do not count.
// The boot logo's decoder leaves alpha alone.
enum class Alpha { Compared, Ignored };

void ExpectSamePicture(const BltBuffer& picture, ByteSpan reference, int tolerance = 1, Alpha alpha = Alpha::Compared) {
  ASSERT_EQ(picture.width, kWidth);
  ASSERT_EQ(picture.height, kHeight);
  ASSERT_EQ(reference.size(), size_t{kWidth} * kHeight * kChannels);
  for (size_t i = 0; i < picture.Pixels().size(); ++i) {
    const BltPixel& pixel = picture.Pixels()[i];
    const ByteSpan expected = reference.subspan(i * kChannels, kChannels);
    if (alpha == Alpha::Ignored) ASSERT_EQ(expected[3], 0xFF) << "alpha of pixel " << i;
    if (alpha == Alpha::Compared) ASSERT_NEAR(pixel.Reserved, expected[3], tolerance) << "alpha of pixel " << i;
    if (expected[3] == 0) continue;
    ASSERT_NEAR(pixel.Red, expected[0], tolerance) << "pixel " << i;
    ASSERT_NEAR(pixel.Green, expected[1], tolerance) << "pixel " << i;
    ASSERT_NEAR(pixel.Blue, expected[2], tolerance) << "pixel " << i;
  }
}

enum class Reference { Magick, Pil };

TEST(BmpDecoder, DrawsWhatImageMagickAndPilWriteAsTheyDecodeIt) {
  // ImageMagick widens a 4-bit field by shifting it (15 becomes 240), where this decoder scales it (to 255).
  constexpr int kShiftedNibble = 17;
  const struct {
    const char* name;
    Bytes file;
    Reference reference;
    int tolerance = 1;
  } cases[] = {
      {"palette, 124-byte header", Magick("-alpha off -colors 6 -type Palette BMP:-", false), Reference::Magick},
      {"palette, 40-byte header", Magick("-alpha off -colors 6 -type Palette BMP3:-", false), Reference::Magick},
      {"palette, OS/2 1.x header", Magick("-alpha off -colors 6 -type Palette BMP2:-", false), Reference::Magick},
      {"two colours", Magick("-alpha off -type bilevel BMP:-", false), Reference::Magick},
      {"RLE8", Magick("-alpha off -colors 6 -type Palette -compress RLE BMP3:-", false), Reference::Magick},
      {"24 bits, OS/2 1.x header", Magick("-alpha off BMP2:-", false), Reference::Magick},
      {"24 bits, 124-byte header", Magick("-alpha off BMP:-", false), Reference::Magick},
      {"32-bit fields with alpha", Magick("BMP:-", true), Reference::Magick},
      {"16-bit fields 565", Magick("-alpha off -define bmp:subtype=RGB565 BMP:-", false), Reference::Magick},
      {"16-bit fields 555", Magick("-alpha off -define bmp:subtype=RGB555 BMP:-", false), Reference::Magick},
      // ImageMagick sets no alpha bit in this one, and reads it back as all transparent: an alpha mask that no pixel
      // uses means an opaque picture, as PIL reads it.
      {"16-bit fields 1555", Magick("-define bmp:subtype=ARGB1555 BMP:-", true), Reference::Pil},
      {"16-bit fields 4444", Magick("-define bmp:subtype=ARGB4444 BMP:-", true), Reference::Magick, kShiftedNibble},
      {"PIL RGB", Pil("RGB"), Reference::Pil},
      {"PIL palette", Pil("P"), Reference::Pil},
      {"PIL grey", Pil("L"), Reference::Pil},
      {"PIL two colours", Pil("1"), Reference::Pil},
      // 32 bits without bit fields: the fourth byte is unused (PIL reads it so; ImageMagick takes it for alpha).
      {"PIL 32 bits", Pil("RGBA"), Reference::Pil},
  };
  for (const auto& [name, file, reference, tolerance] : cases) {
    SCOPED_TRACE(name);
    BltBuffer picture;
    ASSERT_EQ(DecodeBmp(file, picture), EFI_SUCCESS);
    ExpectSamePicture(picture, reference == Reference::Magick ? DecodedByMagick(file) : DecodedByPil(file), tolerance);
  }
}

// Rows stored as the file says, bottom-up in ImageMagick's file.
Bytes FlippedToTopDown(Bytes file) {
  const BmpLayout layout = *ReadBmpLayout(file);
  const size_t rowSize = layout.RowSize();
  const size_t start = file.size() - layout.pixels.size();
  for (size_t top = 0, bottom = kHeight - 1; top < bottom; ++top, --bottom) {
    std::swap_ranges(file.begin() + start + top * rowSize, file.begin() + start + (top + 1) * rowSize,
                     file.begin() + start + bottom * rowSize);
  }
  StoreAt(file, offsetof(BmpHeader, height), -static_cast<int32_t>(kHeight));
  return file;
}

// A 4-bit file coded again as RLE4: each stored row as runs of one index, the first row as literal pixels.
Bytes CodedAsRle4(const Bytes& file) {
  const BmpLayout layout = *ReadBmpLayout(file);
  const size_t start = file.size() - layout.pixels.size();
  auto index = [&](size_t row, size_t x) {
    return layout.pixels[row * layout.RowSize() + x / 2] >> (x % 2 ? 0 : 4) & 15;
  };
  ByteWriter runs;
  runs.U8(0).U8(kWidth);
  for (size_t x = 0; x < kWidth; x += 2) runs.U8(layout.pixels[x / 2]);
  if ((kWidth + 1) / 2 % 2) runs.U8(0);
  runs.U8(0).U8(0);
  for (size_t row = 1; row < kHeight; ++row) {
    for (size_t x = 0; x < kWidth;) {
      size_t count = 1;
      while (x + count < kWidth && index(row, x + count) == index(row, x)) ++count;
      runs.U8(count).U8(index(row, x) * 0x11);
      x += count;
    }
    runs.U8(0).U8(0);
  }
  runs.U8(0).U8(1);
  Bytes coded(file.begin(), file.begin() + start);
  const Bytes data = runs.Finish();
  coded.insert(coded.end(), data.begin(), data.end());
  StoreAt(coded, offsetof(BmpHeader, compression), static_cast<uint32_t>(BmpCompression::Rle4));
  StoreAt(coded, offsetof(BmpHeader, imageSize), static_cast<uint32_t>(data.size()));
  StoreAt(coded, offsetof(BmpHeader, fileSize), static_cast<uint32_t>(coded.size()));
  return coded;
}

TEST(BmpDecoder, ReadsTopDownRowsAndRle4AsThePeersDo) {
  const Bytes palette = Magick("-alpha off -colors 6 -type Palette BMP3:-", false);
  ASSERT_EQ(ReadBmpLayout(palette)->bitsPerPixel, 4);
  const struct {
    const char* name;
    Bytes file;
    bool bothPeers;
  } cases[] = {
      {"top-down 24 bits", FlippedToTopDown(Magick("-alpha off BMP3:-", false)), true},
      {"top-down palette", FlippedToTopDown(palette), true},
      // PIL's RLE4 reader takes one byte too few after a literal run of odd length.
      {"RLE4", CodedAsRle4(palette), false},
  };
  for (const auto& [name, file, bothPeers] : cases) {
    SCOPED_TRACE(name);
    BltBuffer picture;
    ASSERT_EQ(DecodeBmp(file, picture), EFI_SUCCESS);
    ExpectSamePicture(picture, DecodedByMagick(file));
    if (bothPeers) ExpectSamePicture(picture, DecodedByPil(file));
  }
}

// The logo is drawn on the black screen: what the toolkit draws, composed over black.
TEST(BmpDecoder, TheBootLogoDrawsEveryBitmapThatTheToolkitDraws) {
  const std::pair<const char*, Bytes> cases[] = {
      {"palette, 124-byte header", Magick("-alpha off -colors 6 -type Palette BMP:-", false)},
      {"two colours, 108-byte header", Magick("-alpha off -type bilevel BMP:-", false)},
      {"palette, 40-byte header", Magick("-alpha off -colors 6 -type Palette BMP3:-", false)},
      {"24 bits, 124-byte header", Magick("-alpha off BMP:-", false)},
      {"ImageMagick's default: 32-bit fields with alpha", Magick("BMP:-", true)},
      {"RLE8", Magick("-alpha off -colors 6 -type Palette -compress RLE BMP3:-", false)},
      {"RLE4", CodedAsRle4(Magick("-alpha off -colors 6 -type Palette BMP3:-", false))},
      {"OS/2 1.x header", Magick("-alpha off BMP2:-", false)},
      {"16-bit fields 565", Magick("-alpha off -define bmp:subtype=RGB565 BMP:-", false)},
      {"top-down", FlippedToTopDown(Magick("-alpha off BMP3:-", false))},
      {"PIL palette", Pil("P")},
  };
  for (const auto& [name, file] : cases) {
    SCOPED_TRACE(name);
    BltBuffer picture;
    AsciiView why;
    ASSERT_EQ(BmpToBltBuffer(file, picture, &why), EFI_SUCCESS) << why;
    const Bytes reference = DecodedByMagick(file);
    ASSERT_EQ(reference.size(), picture.Pixels().size() * kChannels);
    for (size_t i = 0; i < picture.Pixels().size(); ++i) {
      const BltPixel& pixel = picture.Pixels()[i];
      const ByteSpan expected = ByteSpan(reference).subspan(i * kChannels, kChannels);
      const auto over = [&](size_t channel) { return (expected[channel] * expected[3] + 127) / 255; };
      ASSERT_EQ(pixel.Reserved, 0) << i;
      ASSERT_NEAR(pixel.Red, over(0), 1) << i;
      ASSERT_NEAR(pixel.Green, over(1), 1) << i;
      ASSERT_NEAR(pixel.Blue, over(2), 1) << i;
    }
  }
}

// A 3 x 2 RLE8 file with a two-entry palette.
Bytes Rle8(std::initializer_list<uint8_t> data) {
  const uint32_t colors[] = {0x000000, 0xFF8040};
  BmpHeader header{.pixelOffset = sizeof(BmpHeader) + sizeof colors,
                   .width = 3,
                   .height = 2,
                   .bitsPerPixel = 8,
                   .compression = static_cast<uint32_t>(BmpCompression::Rle8)};
  return ByteWriter().Write(header).Write(colors).Append(Bytes(data)).Finish();
}

TEST(BmpDecoder, PixelsThatRunsSkipStayTransparentAndBadFilesAreRefused) {
  // The bottom row starts with index 1; a move one right and one up; index 1 again, at the top row's end.
  BltBuffer picture;
  ASSERT_EQ(DecodeBmp(Rle8({1, 1, 0, 2, 1, 1, 1, 1, 0, 1}), picture), EFI_SUCCESS);
  const uint8_t alphas[] = {0, 0, 0xFF, 0xFF, 0, 0};
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(picture.Pixels()[i].Reserved, alphas[i]) << i;
  EXPECT_EQ(picture.Row(0)[2].Red, 0xFF);
  EXPECT_EQ(picture.Row(1)[0].Green, 0x80);

  Bytes wrongDepth = Rle8({0, 1});
  StoreAt(wrongDepth, offsetof(BmpHeader, bitsPerPixel), uint16_t{24});
  Bytes shortRows = Magick("-alpha off BMP3:-", false);
  shortRows.pop_back();
  Bytes maskOutsideHeader = Magick("-alpha off -define bmp:subtype=RGB565 BMP3:-", false);
  StoreAt(maskOutsideHeader, offsetof(BmpHeader, pixelOffset), uint32_t{60});
  const std::pair<const char*, Bytes> refused[] = {
      {"index beyond the palette", Rle8({1, 7, 0, 1})},
      {"RLE8 of 24 bits", wrongDepth},
      {"rows beyond the file", shortRows},
      {"pixels inside the masks", maskOutsideHeader},
  };
  for (const auto& [name, file] : refused) {
    BltBuffer refusedPicture;
    EXPECT_EQ(DecodeBmp(file, refusedPicture), EFI_UNSUPPORTED) << name;
  }
}

}  // namespace
}  // namespace orvo
