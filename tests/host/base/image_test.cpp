// The BMP and JPEG decoders and the scaler. JPEG is checked against an independent encoder and decoder.
#include <gtest/gtest.h>

#include <cmath>

#include "base/image/bmp.h"
#include "base/image/bmp_decoder.h"
#include "base/image/jpeg.h"
#include "base/image/scaler.h"
#include "tests/fake/firmware.h"
#include "tests/host/support/peer_tools.h"

namespace orvo {
namespace {

// Packs a pixel as 0xRRGGBB, the layout of kColors, and leaves Reserved out of the comparison.
uint32_t Rgb(const BltPixel& pixel) { return pixel.Red << 16 | pixel.Green << 8 | pixel.Blue; }

// An odd width, so that every bit count needs padding and a part of a byte.
constexpr uint32_t kWidth = 11;
constexpr uint32_t kHeight = 3;
// These serve both as the palette and as direct pixels: stored low byte first, 0x102030 becomes 30
// 20 10 00, the blue, green, red order of a BMP.
constexpr uint32_t kColors[] = {0x102030, 0xF0E0D0};

// Row 0 has index 1 where x is a multiple of 3, row 1 has none, and row 2 has it at all the other
// places. No two rows are alike, so a picture drawn upside down fails.
size_t ColorIndex(size_t x, size_t y) { return (x * x + y) % 3 == 0; }

// Builds a bottom-up file with the two-colour palette at every depth; for 24 and 32 bits the
// palette is only skipped through pixelOffset.
Bytes MakeBmp(uint16_t bits) {
  BmpHeader header{
      .pixelOffset = sizeof(BmpHeader) + sizeof kColors, .width = kWidth, .height = kHeight, .bitsPerPixel = bits};
  header.fileSize = header.pixelOffset + header.RowSize() * kHeight;
  Bytes file = ByteWriter().Write(header).Write(kColors).Zeros(header.RowSize() * kHeight).Finish();
  for (size_t y = 0; y < kHeight; ++y) {
    // Picture row 0 is stored last, so y = 0 gives the third stored row.
    uint8_t* row = &file[header.pixelOffset + (kHeight - 1 - y) * header.RowSize()];
    for (size_t x = 0; x < kWidth; ++x) {
      // Only three bytes are copied, so at 32 bits the fourth byte of each pixel stays zero.
      if (bits > 8) memcpy(row + x * bits / 8, &kColors[ColorIndex(x, y)], 3);
      // Indices fill a byte from its high bits down. With 4 bits, x = 3 lands in byte 1 with shift
      // 8 - 4 - 12 % 8 = 0, the low half. The OR relies on the rows having been zeroed.
      if (bits <= 8) row[x * bits / 8] |= ColorIndex(x, y) << (8 - bits - x * bits % 8);
    }
  }
  return file;
}

TEST(Bmp, EveryBitCountGivesTheSamePicture) {
  for (const uint16_t bits : {1, 4, 8, 24, 32}) {
    const Bytes file = MakeBmp(bits);
    BltBuffer picture;
    ASSERT_EQ(BmpToBltBuffer(file, picture), EFI_SUCCESS) << bits;
    ASSERT_EQ(picture.size, kWidth * kHeight * 4);
    for (size_t i = 0; i < kWidth * kHeight; ++i) {
      ASSERT_EQ(Rgb(picture.Pixels()[i]), kColors[ColorIndex(i % kWidth, i / kWidth)]) << bits << " bits, pixel " << i;
    }
    if (bits == 24) {
      const Buffer written = BltBufferToBmp(picture);
      // Only the rows are compared, since MakeBmp's file also holds a palette. A row of 11 pixels
      // takes 33 bytes, padded to 36; the equality covers the padding as well.
      EXPECT_TRUE(SameBytes(written.Span().last(36 * kHeight), ByteSpan(file).last(36 * kHeight)));
    }
  }
}

TEST(Bmp, DamagedFilesAreRefusedAndLeaveNoMemoryTaken) {
  // Each damage is applied to a fresh 8-bit file. The offset 0xFFFFFFF0 plus 36 bytes of rows
  // would wrap to 0x14 in 32 bits and look valid. The index 200 asks for an entry 800 bytes into a
  // palette that has only 44 bytes of file from its start.
  const std::pair<const char*, void (*)(Bytes&)> damages[] = {
      {"signature", [](Bytes& file) { file[1] = 'A'; }},
      {"compression that is not drawn", [](Bytes& file) { StoreAt(file, offsetof(BmpHeader, compression), 4u); }},
      {"bit count", [](Bytes& file) { file[offsetof(BmpHeader, bitsPerPixel)] = 7; }},
      {"offset", [](Bytes& file) { StoreAt(file, offsetof(BmpHeader, pixelOffset), 0xFFFFFFF0u); }},
      {"last row", [](Bytes& file) { file.pop_back(); }},
      {"header", [](Bytes& file) { file.resize(20); }},
      {"index beyond the file", [](Bytes& file) { file[sizeof(BmpHeader) + sizeof kColors] = 200; }},
  };
  for (const auto& [name, damage] : damages) {
    Bytes file = MakeBmp(8);
    damage(file);
    BltBuffer picture;
    EXPECT_EQ(BmpToBltBuffer(file, picture), EFI_UNSUPPORTED) << name;
    // The bad index is found only in the pixel data, so a buffer taken by then must be given back
    // too.
    EXPECT_FALSE(picture.memory) << name;
  }
}

TEST(Bmp, ReportsASmallBufferAndALackOfMemory) {
  // One byte less than the 132 that 11 x 3 pixels need. The failed call still reports the size
  // needed, while the width stays 0.
  BltBuffer picture{.memory = Buffer::Allocate(kWidth * kHeight * 4 - 1)};
  EXPECT_EQ(BmpToBltBuffer(MakeBmp(24), picture), EFI_BUFFER_TOO_SMALL);
  EXPECT_EQ(picture.size, kWidth * kHeight * 4);
  EXPECT_EQ(picture.width, 0u);

  // Without a buffer from the caller the decoder has to allocate one itself, and that allocation
  // is the one made to fail.
  picture = {};
  fake::Allocations().FailNth(1);
  EXPECT_EQ(BmpToBltBuffer(MakeBmp(24), picture), EFI_OUT_OF_RESOURCES);
}

TEST(Scaler, InterpolatesAndRepeatsTheLastPixel) {
  BltBuffer source, scaled;
  source.Reserve(2, 2);
  scaled.Reserve(4, 4);
  const uint8_t reds[] = {0, 100, 200, 255};
  for (size_t i = 0; i < 4; ++i) source.Pixels()[i].Red = reds[i];
  scaled.Row(1)[1].Reserved = 9;
  ScaleImageBilinear(source, scaled);

  // Doubling the size puts every second pixel halfway between two source pixels, rounded down: (0
  // + 100 + 200 + 255) / 4 gives 138. The last column and row have no neighbour beyond them, so
  // they repeat the one before.
  const uint8_t expected[] = {0, 50, 100, 100, 100, 138, 177, 177, 200, 227, 255, 255, 200, 227, 255, 255};
  for (size_t i = 0; i < 16; ++i) EXPECT_EQ(scaled.Pixels()[i].Red, expected[i]) << i;
  // The scaler writes colours only: the 9 set before the call must survive.
  EXPECT_EQ(scaled.Row(1)[1].Reserved, 9);
}

constexpr size_t kPhotoWidth = 100;
constexpr size_t kPhotoHeight = 60;

// Gradients, ripples and a hard edge.
Bytes Photo() {
  ByteWriter photo;
  photo.Append(ElementBytes(AsciiView("P6 100 60 255\n")));
  for (size_t y = 0; y < kPhotoHeight; ++y) {
    for (size_t x = 0; x < kPhotoWidth; ++x) {
      // Every channel stays within a byte: red reaches 99 * 5 / 2 = 247, and green runs between 28
      // and 228.
      photo.U8(x * 5 / 2).U8(128 + 100 * std::sin(x * y / 60.0)).U8(x + y > 70 ? 230 : 20);
    }
  }
  return photo.Finish();
}

Bytes Encode(const std::string& options) { return RunPeer("cjpeg -quality 90 " + options, Photo()); }
// A shell command that runs cjpeg itself, with the photo as its last argument.
Bytes EncodeWith(const std::string& command) { return RunPeer(command + " -quality 90 {}", Photo()); }

// Allows each channel to differ from djpeg's by one level, as two inverse transforms may round
// differently. The file passed here need not be the one that was decoded, which lets a test
// compare an altered file with its original.
void ExpectMatchesReference(const BltBuffer& picture, ByteSpan file, size_t width = kPhotoWidth,
                            size_t height = kPhotoHeight) {
  ASSERT_EQ(picture.width, width);
  ASSERT_EQ(picture.height, height);
  // With -nosmooth djpeg repeats chroma samples instead of interpolating them, and -rgb gives
  // three channels for grey files too.
  const Bytes decoded = RunPeer("djpeg -nosmooth -rgb -ppm", file);
  // Counting back from the end skips the PPM header, whatever its length.
  ByteReader reference(ByteSpan(decoded).last(width * height * 3));
  int worst = 0;
  for (const BltPixel& pixel : picture.Pixels()) {
    for (const int channel : {pixel.Red, pixel.Green, pixel.Blue})
      worst = std::max(worst, std::abs(channel - reference.U8()));
  }
  EXPECT_LE(worst, 1);
}

// What a conforming encoder may send in the sequential Huffman process of ITU T.81 (sections 4.10, 4.11, annex B):
// one or three components, sampling factors from 1 to 4, one scan with every component or one scan each, in any
// order, restart intervals, tables shared, several, or redefined before each scan.
constexpr AsciiView kThreeTables = "t=$(mktemp); for step in 2 3 5; do yes $step | head -64; done > $t; ";
// Each entry is one scan: component numbers, then coefficients 0 to 63 in a single pass, which
// keeps the file sequential. The third component comes first here.
constexpr AsciiView kScansInAnyOrder = "t=$(mktemp); printf '2: 0 63 0 0;\\n0: 0 63 0 0;\\n1: 0 63 0 0;' > $t; ";
// Both chroma components share the first scan, and luminance follows alone.
constexpr AsciiView kTwoAndOne = "t=$(mktemp); printf '1 2: 0 63 0 0;\\n0: 0 63 0 0;' > $t; ";

TEST(Jpeg, DrawsEverySequentialFileOfCjpegWithinOneLevelOfDjpeg) {
  // For -restart, a number with B counts MCUs and a plain number counts rows of MCUs.
  const std::string cases[] = {
      "-sample 1x1",
      "-sample 2x2",
      "-sample 2x1",
      "-sample 1x2",
      "-sample 4x1",
      "-sample 3x1",
      "-sample 4x2",
      "-sample 2x1,1x2,1x1",
      "-sample 1x1,2x2,2x2",
      "-sample 2x2 -optimize",
      "-sample 1x1 -restart 4B",
      "-sample 2x2 -restart 1",
      "-grayscale",
      "-grayscale -restart 3B",
      "-rgb",
      "-qslots 0,0,0",
      std::string(kThreeTables) + "cjpeg -qtables $t -qslots 0,1,2",
      std::string(kScansInAnyOrder) + "cjpeg -optimize -scans $t",
      std::string(kScansInAnyOrder) + "cjpeg -sample 2x2 -restart 2B -scans $t",
      std::string(kTwoAndOne) + "cjpeg -sample 1x1 -scans $t",
  };
  for (const std::string& options : cases) {
    SCOPED_TRACE(options);
    // An entry that names cjpeg is a whole shell command, because it must write its table or scan
    // file first; the others are only options.
    const Bytes file = options.find("cjpeg") != std::string::npos ? EncodeWith(options) : Encode(options);
    BltBuffer picture;
    AsciiView why;
    ASSERT_EQ(JpegToBltBuffer(file, picture, &why), EFI_SUCCESS) << why;
    ExpectMatchesReference(picture, file);
  }
}

// Other processes and what this decoder does not draw are refused, each with its own reason for the log.
TEST(Jpeg, RefusesOtherProcessesWithTheirReason) {
  // Changes one byte, counted from the 0xFF of the first such marker. If the marker is absent, the
  // search yields the file's size and at() throws.
  const auto patched = [](Bytes file, uint8_t marker, size_t offset, uint8_t value) {
    const uint8_t code[] = {0xFF, marker};
    const size_t at = std::search(file.begin(), file.end(), code, code + 2) - file.begin();
    file.at(at + offset) = value;
    return file;
  };
  // Offsets from the marker's 0xFF: the code, then two length bytes, the precision, and the height
  // in bytes 5 and 6, high byte first. This kHeight is the low byte's place and hides the bitmap
  // height above.
  constexpr size_t kMarkerCode = 1, kPrecision = 4, kHeight = 6;
  // The patched cases keep the baseline's tables and scan, so the frame header alone must lead to
  // the refusal.
  const Bytes baseline = Encode("");
  const std::pair<Bytes, AsciiView> cases[] = {
      {Encode("-progressive"), "progressive JPEG (SOF2)"},
      {Encode("-arithmetic"), "arithmetic-coded JPEG"},
      {patched(baseline, 0xC0, kMarkerCode, 0xC3), "lossless JPEG (SOF3)"},
      {patched(baseline, 0xC0, kMarkerCode, 0xC5), "hierarchical JPEG"},
      {patched(baseline, 0xC0, kPrecision, 12), "12-bit samples"},
      {patched(patched(baseline, 0xC0, kHeight, 0), 0xC0, kHeight - 1, 0), "height left to a DNL segment"},
      {RunPeer("/usr/bin/convert PPM:{} -colorspace CMYK JPEG:-", Photo()), "four components (CMYK or YCCK)"},
  };
  for (const auto& [file, reason] : cases) {
    BltBuffer picture;
    AsciiView why;
    EXPECT_EQ(JpegToBltBuffer(file, picture, &why), EFI_UNSUPPORTED) << reason;
    EXPECT_EQ(why, reason);
  }
}

// B.1.1.2 and B.2.4.6: any number of fill bytes before a marker, and comments and application segments between any
// two segments, also between the frame header and the scan.
TEST(Jpeg, TakesFillBytesAndSegmentsAnywhere) {
  const Bytes photo = Encode("-sample 1x1");
  // A comment segment whose length 5 counts its own two bytes and "ok!", two fill bytes, then an
  // application segment of length 2, which is empty.
  const uint8_t comment[] = {0xFF, 0xFE, 0, 5, 'o', 'k', '!', 0xFF, 0xFF, 0xFF, 0xE5, 0, 2};
  Bytes file = photo;
  // Each marker is searched for anew in the grown file. The inserted bytes contain none of the
  // four markers, so one insertion cannot mislead the next search.
  for (const uint8_t code : {0xDA, 0xC4, 0xC0, 0xDB}) {
    const uint8_t marker[] = {0xFF, code};
    const size_t at = std::search(file.begin(), file.end(), marker, marker + 2) - file.begin();
    file.insert(file.begin() + at, std::begin(comment), std::end(comment));
  }
  const uint8_t fill[] = {0xFF, 0xFF, 0xFF};
  // The last two bytes are the end marker, so these fill bytes stand between the scan's data and
  // that marker.
  file.insert(file.end() - 2, std::begin(fill), std::end(fill));
  BltBuffer picture;
  AsciiView why;
  ASSERT_EQ(JpegToBltBuffer(file, picture, &why), EFI_SUCCESS) << why;
  ExpectMatchesReference(picture, photo);
}

// An Adobe segment's transform flag says whether three components are RGB or YCbCr, whatever they are called.
TEST(Jpeg, TakesTheColourTransformFromTheAdobeSegment) {
  Bytes rgb = Encode("-rgb");
  const uint8_t adobe[] = {0xFF, 0xEE};
  // Four bytes of marker and length, then "Adobe" (5), a version (2) and two flag words (4) come
  // before the transform byte.
  const size_t transform = std::search(rgb.begin(), rgb.end(), adobe, adobe + 2) - rgb.begin() + 4 + 11;
  ASSERT_EQ(rgb.at(transform), 0);
  for (const uint8_t marker : {0xC0, 0xDA}) {  // the components renamed 1, 2 and 3, in the frame and the scan
    const uint8_t code[] = {0xFF, marker};
    const size_t at = std::search(rgb.begin(), rgb.end(), code, code + 2) - rgb.begin();
    // A frame header has ten bytes before its first component and three for each; a scan header
    // has five and two. Both must be renamed alike, as the scan finds its components by these
    // identifiers.
    const size_t first = marker == 0xC0 ? at + 10 : at + 5, step = marker == 0xC0 ? 3 : 2;
    for (size_t i = 0; i < 3; ++i) rgb.at(first + i * step) = static_cast<uint8_t>(1 + i);
  }
  // The coefficients are the same in both files and only the flag differs, so each file needs its
  // own reference.
  Bytes ycbcr = rgb;
  ycbcr.at(transform) = 1;
  for (const Bytes& file : {rgb, ycbcr}) {
    BltBuffer picture;
    ASSERT_EQ(JpegToBltBuffer(file, picture), EFI_SUCCESS);
    ExpectMatchesReference(picture, file);
  }
}

// JFIF's equations with rounding: red and blue were once two levels low.
TEST(Jpeg, ConvertsColourAsJfifSays) {
  ByteWriter solid;
  solid.Append(ElementBytes(AsciiView("P6 16 16 255\n")));
  for (size_t i = 0; i < 256; ++i) solid.U8(51).U8(102).U8(204);
  for (const char* sampling : {"-sample 1x1", "-sample 2x2"}) {
    const Bytes file = RunPeer(std::string("cjpeg -quality 100 ") + sampling, solid.View());
    BltBuffer picture;
    ASSERT_EQ(JpegToBltBuffer(file, picture), EFI_SUCCESS);
    ExpectMatchesReference(picture, file, 16, 16);
    for (const BltPixel& pixel : picture.Pixels()) {
      // Checked against the source colour as well as djpeg; the limit is 2 for the three channels
      // together, not for each.
      ASSERT_LE(std::abs(pixel.Red - 51) + std::abs(pixel.Green - 102) + std::abs(pixel.Blue - 204), 2) << sampling;
    }
  }
}

// Rows that share their chroma are converted two at a time; an odd last row, and the odd last column, have their own.
TEST(Jpeg, ConvertsOddSizesOfHalfChroma) {
  // 33 x 17 is odd both ways and one pixel past the 16-pixel MCUs, 48 x 31 is odd in height only,
  // and 17 x 1 has a single row without a partner.
  const std::pair<size_t, size_t> sizes[] = {{33, 17}, {48, 31}, {17, 1}};
  for (const auto& [width, height] : sizes) {
    const std::string crop = std::to_string(width) + "x" + std::to_string(height) + "+0+0";
    SCOPED_TRACE(crop);
    const Bytes file =
        RunPeer("/usr/bin/convert PPM:{} -crop " + crop + " +repage PPM:- | cjpeg -quality 90 -sample 2x2", Photo());
    BltBuffer picture;
    AsciiView why;
    ASSERT_EQ(JpegToBltBuffer(file, picture, &why), EFI_SUCCESS) << why;
    ExpectMatchesReference(picture, file, width, height);
  }
}

TEST(Jpeg, DrawsWhatImageMagickAndPilWriteByDefault) {
  const std::pair<const char*, Bytes> cases[] = {
      {"ImageMagick", RunPeer("/usr/bin/convert PPM:{} JPEG:-", Photo())},
      {"ImageMagick grey", RunPeer("/usr/bin/convert PPM:{} -colorspace Gray JPEG:-", Photo())},
      {"PIL", RunPeer("/usr/bin/python3 -c 'import sys; from PIL import Image; "
                      "Image.open(sys.argv[1]).save(sys.stdout.buffer, \"JPEG\")' {}",
                      Photo())},
      {"PIL grey", RunPeer("/usr/bin/python3 -c 'import sys; from PIL import Image; "
                           "Image.open(sys.argv[1]).convert(\"L\").save(sys.stdout.buffer, \"JPEG\")' {}",
                           Photo())},
  };
  for (const auto& [name, file] : cases) {
    SCOPED_TRACE(name);
    BltBuffer picture;
    AsciiView why;
    ASSERT_EQ(JpegToBltBuffer(file, picture, &why), EFI_SUCCESS) << why;
    ExpectMatchesReference(picture, file);
  }
}

// An EXIF segment (CIPA DC-008) whose second directory points at a thumbnail, put behind the JFIF segment.
Bytes WithExifThumbnail(const Bytes& file, const Bytes& thumbnail) {
  constexpr uint16_t kThumbnailOffsetTag = 0x0201, kThumbnailLengthTag = 0x0202, kLongType = 4;
  // Offsets count from the start of the TIFF data. The first directory, at 8, holds a two-byte
  // count of 0 and a four-byte link, so the second starts at 14. Its count, two entries of 12
  // bytes and an end link put the thumbnail at 44.
  constexpr uint32_t kFirstDirectory = 8, kSecondDirectory = 14, kThumbnailStart = kSecondDirectory + 2 + 2 * 12 + 4;
  ByteWriter tiff;
  tiff.Append(ElementBytes(AsciiView("II*"))).U8(0).U32(kFirstDirectory).U16(0).U32(kSecondDirectory).U16(2);
  tiff.U16(kThumbnailOffsetTag).U16(kLongType).U32(1).U32(kThumbnailStart);
  tiff.U16(kThumbnailLengthTag).U16(kLongType).U32(1).U32(thumbnail.size()).U32(0).Append(thumbnail);
  const Bytes body = tiff.Finish();
  const Bytes exif = ByteWriter()
                         .U8(0xFF)
                         .U8(0xE1)
                         .U16(__builtin_bswap16(2 + 6 + body.size()))
                         .Append(ElementBytes(AsciiView("Exif")))
                         .U16(0)
                         .Append(body)
                         .Finish();
  // The JFIF segment's length field, at bytes 4 and 5, counts itself, so the segment ends at 4
  // plus that length.
  const size_t afterJfif = 4 + (file[4] << 8 | file[5]);
  Bytes result(file.begin(), file.begin() + afterJfif);
  result.insert(result.end(), exif.begin(), exif.end());
  result.insert(result.end(), file.begin() + afterJfif, file.end());
  return result;
}

TEST(Jpeg, AnExifThumbnailIsNotThePicture) {
  // A black picture of 16 x 10, hence 480 zero bytes. It is a complete JPEG with its own markers,
  // so the decoder must skip the segment by its length and not search inside it.
  const Bytes thumbnail =
      RunPeer("cjpeg", ByteWriter().Append(ElementBytes(AsciiView("P6 16 10 255\n"))).Zeros(480).Finish());
  const Bytes photo = Encode("");
  const Bytes file = WithExifThumbnail(photo, thumbnail);
  BltBuffer picture;
  ASSERT_EQ(JpegToBltBuffer(file, picture), EFI_SUCCESS);
  ExpectMatchesReference(picture, photo);
}

// Gives the file's size when the marker is absent, which ends the loop in the next test because it
// lies beyond the scan marker.
size_t FindMarker(const Bytes& file, uint8_t code, size_t from = 0) {
  const uint8_t marker[] = {0xFF, code};
  return std::search(file.begin() + from, file.end(), marker, marker + 2) - file.begin();
}

TEST(Jpeg, TablesMayShareOneSegmentButNoneMayBeMissing) {
  const Bytes separate = Encode("");
  Bytes joined = separate;
  for (const uint8_t code : {0xDB, 0xC4}) {
    const size_t first = FindMarker(joined, code);
    for (size_t next; (next = FindMarker(joined, code, first + 2)) < FindMarker(joined, 0xDA);) {
      // A length counts its own two bytes but not the marker. For two segments of 67, next - first
      // is 69, so the sum is 67 + 67 - 2 = 132. This holds only while the segments stand directly
      // behind one another.
      const size_t length = next - first - 2 + (joined[next + 2] << 8 | joined[next + 3]) - 2;
      joined.erase(joined.begin() + next, joined.begin() + next + 4);
      StoreAt(joined, first + 2, __builtin_bswap16(length));
    }
  }
  BltBuffer picture;
  // Two quantization and four Huffman segments become one each: four joins, each of which drops a
  // marker and a length.
  ASSERT_EQ(joined.size(), separate.size() - 4 * 4);
  ASSERT_EQ(JpegToBltBuffer(joined, picture), EFI_SUCCESS);
  ExpectMatchesReference(picture, separate);

  Bytes unknownId = separate;
  // The byte behind marker and length holds the table's class and number. The first DC table
  // becomes number 3, so the scan names a table that is not defined.
  unknownId[FindMarker(separate, 0xC4) + 4] = 0x03;
  EXPECT_EQ(JpegToBltBuffer(unknownId, picture), EFI_UNSUPPORTED);
}

TEST(Jpeg, AFileThatEndsEarlyOrClaimsTooMuchIsRefused) {
  Bytes file = Encode("");
  // Cuts go byte by byte up to 700, then in steps of 97. The longest one lacks three bytes, so
  // some scan data is missing as well as the end marker.
  for (size_t size = 0; size < file.size() - 2; size += size < 700 ? 1 : 97) {
    const Bytes cut = ToBytes(ByteSpan(file).first(size));
    BltBuffer picture;
    ASSERT_EQ(JpegToBltBuffer(cut, picture), EFI_UNSUPPORTED) << size;
  }

  // Height and width both become 0x7070 (28784), the same in either byte order; such a picture
  // would need over 3 GB.
  StoreAt(file, FindMarker(file, 0xC0) + 5, 0x70707070u);
  BltBuffer picture;
  EXPECT_EQ(JpegToBltBuffer(file, picture), EFI_UNSUPPORTED);
  EXPECT_FALSE(picture.memory);
}

}  // namespace
}  // namespace orvo
