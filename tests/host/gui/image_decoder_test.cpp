// The toolkit's pictures as ImageMagick, PIL and cjpeg write them, against those programs' own decoding.
#include "gui/images/image_decoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "base/image/bmp.h"
#include "tests/fake/firmware.h"
#include "tests/host/support/peer_tools.h"

namespace orvo {
namespace {

const std::string kMagick = "/usr/bin/convert ";
const std::string kPil = "/usr/bin/python3 -c 'import sys; from PIL import Image; ";

// Red across, green down, blue in stripes, and alpha falling across; odd sizes so that no row fills a whole unit.
Bytes Source(uint32_t width, uint32_t height) {
  const std::string header = "P7\nWIDTH " + std::to_string(width) + "\nHEIGHT " + std::to_string(height) +
                             "\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n";
  ByteWriter pam;
  pam.Append(ElementBytes(header));
  for (uint32_t y = 0; y < height; ++y) {
    for (uint32_t x = 0; x < width; ++x) {
      pam.U8(x * 255 / width).U8(y * 255 / height).U8((x / 3 + y) % 2 * 200).U8(255 - x * 200 / width);
    }
  }
  return pam.Finish();
}

Bytes Magick(const std::string& options, uint32_t width = 17, uint32_t height = 13) {
  return RunPeer(kMagick + "PAM:{} " + options, Source(width, height));
}

// PIL takes the source's pixels, converts them to `mode` and saves them with the given arguments.
Bytes Pil(const std::string& mode, const std::string& arguments) {
  constexpr uint32_t kWidth = 17, kHeight = 13;
  return RunPeer(kPil + "raw = open(sys.argv[1], \"rb\").read()[-" + std::to_string(kWidth * kHeight * 4) +
                     ":]; im = Image.frombytes(\"RGBA\", (" + std::to_string(kWidth) + ", " + std::to_string(kHeight) +
                     "), raw); im.convert(\"" + mode + "\").save(sys.stdout.buffer, " + arguments + ")' {}",
                 Source(kWidth, kHeight));
}

Bytes Cjpeg(const std::string& options, uint32_t width, uint32_t height) {
  return RunPeer(kMagick + "PAM:{} -alpha off PPM:- | cjpeg -quality 90 " + options, Source(width, height));
}

// Straight red, green, blue and alpha bytes, as the tool that wrote the file reads it.
Bytes DecodedByMagick(ByteSpan file) { return RunPeer(kMagick + "{} -depth 8 RGBA:-", file); }
Bytes DecodedByDjpeg(ByteSpan file) {
  return RunPeer("djpeg -nosmooth -rgb -pnm {} | " + kMagick + "PPM:- -depth 8 RGBA:-", file);
}

struct Difference {
  int worst = 0;
  double mean = 0;
};

// Colours of transparent pixels do not count; the bitmap's are premultiplied.
Difference Compare(const Bitmap& bitmap, ByteSpan reference) {
  Difference difference;
  for (size_t i = 0; i < bitmap.Pixels().size(); ++i) {
    const Pixel pixel = bitmap.Pixels()[i];
    const ByteSpan expected = reference.subspan(i * 4, 4);
    const int alpha = expected[3];
    const int channels[] = {static_cast<int>(pixel >> 16 & 0xFF), static_cast<int>(pixel >> 8 & 0xFF),
                            static_cast<int>(pixel & 0xFF)};
    difference.worst = std::max(difference.worst, std::abs(AlphaOf(pixel) - alpha));
    for (size_t channel = 0; channel < 3; ++channel) {
      const int error = std::abs(channels[channel] - (expected[channel] * alpha + 127) / 255);
      difference.worst = std::max(difference.worst, error);
      difference.mean += error;
    }
  }
  difference.mean /= 3.0 * bitmap.Pixels().size();
  return difference;
}

TEST(ImageDecoder, DrawsPngAsImageMagickAndPilWriteAndReadIt) {
  const std::pair<const char*, Bytes> cases[] = {
      {"interlaced", Magick("-interlace PNG PNG:-")},
      {"16 bits with alpha", Magick("-depth 16 PNG64:-")},
      {"16 bits without alpha", Magick("-alpha off -depth 16 PNG48:-")},
      {"palette with tRNS", Magick("PNG8:-")},
      {"grey with alpha", Magick("-colorspace Gray PNG:-")},
      {"one pixel", Magick("PNG:-", 1, 1)},
      {"PIL palette with a transparent index", Pil("P", "\"PNG\", transparency=0")},
      {"PIL grey with alpha", Pil("LA", "\"PNG\"")},
      {"PIL one bit", Pil("1", "\"PNG\"")},
  };
  for (const auto& [name, file] : cases) {
    SCOPED_TRACE(name);
    const Bitmap bitmap = DecodeImage(file);
    ASSERT_FALSE(bitmap.IsEmpty());
    const Bytes reference = DecodedByMagick(file);
    ASSERT_EQ(reference.size(), bitmap.Pixels().size() * 4);
    EXPECT_LE(Compare(bitmap, reference).worst, 1);  // where 16 bits are cut to 8
  }
}

TEST(ImageDecoder, DrawsJpegOfOddSizesAsDjpegDoes) {
  const struct {
    const char* options;
    uint32_t width;
    uint32_t height;
  } cases[] = {
      {"", 1, 1},
      {"-sample 1x1", 1, 1},
      {"", 17, 13},
      {"-sample 1x1", 17, 13},
      {"", 4001, 3},
      {"-sample 1x1", 3, 2001},
      {"-optimize", 31, 33},
      {"-sample 1x1 -optimize", 33, 31},
      {"-sample 4x1 -restart 1", 37, 9},
      {"-sample 1x2 -grayscale", 9, 37},
  };
  for (const auto& [options, width, height] : cases) {
    SCOPED_TRACE(std::string(options) + " " + std::to_string(width) + "x" + std::to_string(height));
    const Bytes file = Cjpeg(options, width, height);
    const Bitmap bitmap = DecodeImage(file);
    ASSERT_EQ(bitmap.Width(), static_cast<int>(width));
    ASSERT_EQ(bitmap.Height(), static_cast<int>(height));
    EXPECT_LE(Compare(bitmap, DecodedByDjpeg(file)).worst, 1);
  }
}

// Larger than the screen, and larger than any picture that setup takes: 4100 x 4100.
constexpr uint16_t kHugeSide = 4100;
constexpr size_t kSmallRequest = 1 << 20;

Bytes WithSides(Bytes file, size_t widthOffset, size_t heightOffset, uint32_t size) {
  StoreAt(file, widthOffset, size);
  StoreAt(file, heightOffset, size);
  return file;
}

TEST(ImageDecoder, RefusesAHugePictureBeforeTakingMemoryForIt) {
  // ImageMagick's run-length file, grown: its runs end early, which leaves the rest transparent, so any size is sound.
  const Bytes runs = WithSides(Magick("-alpha off -colors 6 -type Palette -compress RLE BMP3:-"),
                               offsetof(BmpHeader, width), offsetof(BmpHeader, height), 16000);

  // cjpeg's picture, its frame grown and its coded data long enough for as many blocks as the frame claims.
  Bytes jpeg = Cjpeg("", 17, 13);
  const uint8_t frameMarker[] = {0xFF, 0xC0};
  const size_t frame =
      std::search(jpeg.begin(), jpeg.end(), std::begin(frameMarker), std::end(frameMarker)) - jpeg.begin();
  const uint8_t side[] = {kHugeSide >> 8, kHugeSide & 0xFF};
  std::copy(std::begin(side), std::end(side), jpeg.begin() + frame + 5);
  std::copy(std::begin(side), std::end(side), jpeg.begin() + frame + 7);
  jpeg.insert(jpeg.end() - 2, size_t{kHugeSide} * kHugeSide / 64, 0);

  // PIL's picture of 4096 x 4096 black pixels is sound at 2 KiB; cut short, what it claims cannot be in it.
  const Bytes black = RunPeer(kPil + "Image.new(\"1\", (4096, 4096)).save(sys.stdout.buffer, \"PNG\")'", {});
  const Bytes cut = ToBytes(ByteSpan(black).first(200));

  const std::pair<const char*, const Bytes&> refused[] = {{"RLE8", runs}, {"JPEG", jpeg}, {"PNG cut short", cut}};
  for (const auto& [name, file] : refused) {
    fake::TakeLargestPoolRequest();
    EXPECT_TRUE(DecodeImage(file).IsEmpty()) << name;
    EXPECT_LT(fake::TakeLargestPoolRequest(), kSmallRequest) << name;
  }

  const Bitmap whole = DecodeImage(black);
  ASSERT_EQ(whole.Width(), 4096);
  EXPECT_EQ(whole.Row(4095)[4095], kOpaqueBlack);
}

}  // namespace
}  // namespace orvo
