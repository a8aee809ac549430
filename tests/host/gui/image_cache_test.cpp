/*
 * Checks which bitmap the image cache hands out, by address as well as by content: loaded pictures
 * stay, failures give the shared placeholder, and pixel images under one key replace each other.
 */
#include "gui/images/image_cache.h"

#include <gtest/gtest.h>

#include "base/image/bmp.h"
#include "gui/view/image_ref.h"
#include "tests/fake/firmware.h"
#include "tests/host/support/board_assets.h"

namespace orvo {
namespace {

constexpr EFI_GUID kKey = "11111111-2222-3333-4444-555555555555"_guid;

// One pixel high; the width tells the tests which file was loaded.
Bytes Bmp(uint32_t width) {
  BltBuffer picture;
  picture.Reserve(width, 1);
  return ToBytes(BltBufferToBmp(picture));
}

TEST(ImageCache, KeepsWhatLoadedAndRetriesWhatFailed) {
  fake::Drive& drive = fake::AddDrive(fake::DriveBus::Usb);
  drive.files[u"\\a.bmp"] = {'B', 'M', 0};
  drive.files[u"\\invalid.png"] = Bmp(7);  // A stick's file is never the placeholder.
  // Three bytes cannot hold a BMP header, so loading fails. The failure is not remembered, and the
  // repaired file loads on the next call.
  EXPECT_EQ(&GetImageByPath("file://a.bmp"), &GetPlaceholderImage());
  EXPECT_TRUE(GetPlaceholderImage().IsEmpty());
  drive.files[u"\\a.bmp"] = Bmp(3);
  const Bitmap& image = GetImageByPath("file://a.bmp");
  EXPECT_EQ(image.Width(), 3);
  drive.files.clear();
  // With the drive emptied, the same address can only come from the cache.
  EXPECT_EQ(&GetImageByPath("file://a.bmp"), &image);
}

TEST(ImageCache, LoadsResourcesAndFirmwareFiles) {
  InstallBoardAssets();
  fake::AddFirmwareSection(kKey, EFI_SECTION_RAW, Bmp(5));
  EXPECT_EQ(GetImageByIdOrFile(kKey, 0).Width(), 5);
  const Bitmap& pointer = GetImageByIdOrFile(kImagePackageGuid, 2560);
  EXPECT_EQ(pointer.Width(), 32);
  EXPECT_NE(&pointer, &GetPlaceholderImage());
  EXPECT_EQ(&GetImageByIdOrFile(kImagePackageGuid, 0xFFFF), &GetPlaceholderImage());
  EXPECT_FALSE(GetPlaceholderImage().IsEmpty());
}

TEST(ImageCache, PixelImagesReplaceEachOtherAndTakeOnlyWhatFits) {
  GetImageFromPixels(Bytes(4096, 0xFF), 2, 2, kKey);
  const size_t held = fake::PoolBytesInUse();
  // Four bytes fill one of the four pixels; the others must be 0, not left over from the first
  // image.
  const Bitmap& image = GetImageFromPixels(Bytes(4, 0xFF), 2, 2, kKey);
  EXPECT_EQ(fake::PoolBytesInUse(), held);
  EXPECT_EQ(image.Pixels()[0], 0xFFFFFFFF);
  EXPECT_EQ(image.Pixels()[1], 0u);
}

}  // namespace
}  // namespace orvo
