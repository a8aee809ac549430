#include "update/image/flash_driver.h"

#include <gmock/gmock.h>

#include "base/protocols.h"
#include "tests/fake/firmware.h"
#include "tests/host/update/flash_board.h"

namespace orvo {
namespace {

TEST(FlashDriverTest, ASignedImageBringsItsDriverInPlaceOfTheResidentOne) {
  test::FlashBoard& board = test::InstallFlashBoard();
  EXPECT_EQ(ReadFirmwareIdentity()->version, u"4801");

  ASSERT_EQ(LoadFlashDriver(board.signedImage), EFI_SUCCESS);
  EXPECT_THAT(board.programsLoaded, testing::ElementsAre("the flash driver"));
  EXPECT_EQ(HandlesWith<FlashProtocol>().size(), 1u);
  EXPECT_EQ(VerifyFlashImage(board.signedImage), EFI_SUCCESS);
  EXPECT_EQ(ReadFirmwareIdentity()->version, u"4802");

  board.fitsTheBoard = false;
  EXPECT_EQ(VerifyFlashImage(board.signedImage), EFI_UNSUPPORTED);
}

TEST(FlashDriverTest, NothingElseIsEvenUnpacked) {
  test::FlashBoard& board = test::InstallFlashBoard();
  const Bytes& good = board.signedImage;
  constexpr size_t kSignature = sizeof(UpdateKey::modulus);
  std::vector<Bytes> images = {
      {},
      fake::ReadHostFile("generated/update/foreign.cap"),
      Bytes(good.begin(), good.end() - kSignature),
      Bytes(good.end() - kSignature, good.end()),
      ByteWriter().Append(good).U8(0).Finish(),
      ByteWriter().Append(ByteSpan(good).first(good.size() - kSignature)).Zeros(kSignature).Finish()};
  for (const size_t offset : {size_t{0}, 4 * kKiB + 0x80, good.size() - kSignature - 1, good.size() - 1}) {
    images.emplace_back(good)[offset] ^= 1;
  }
  for (const Bytes& image : images) EXPECT_EQ(LoadFlashDriver(image), EFI_SECURITY_VIOLATION) << &image - &images[0];

  fake::RemoveFirmwareFile(UpdateKey::kFile);
  EXPECT_EQ(LoadFlashDriver(good), EFI_SECURITY_VIOLATION);
  EXPECT_TRUE(board.programsLoaded.empty());
  EXPECT_EQ(ReadFirmwareIdentity()->version, u"4801");
}

TEST(FlashDriverTest, ADriverThatThePlatformRefusesIsNotStarted) {
  test::FlashBoard& board = test::InstallFlashBoard();
  for (const EFI_STATUS refusal : {EFI_SECURITY_VIOLATION, EFI_ACCESS_DENIED}) {
    fake::Platform().onLoadImage = [refusal](const DevicePath&, ByteSpan) { return refusal; };
    EXPECT_EQ(LoadFlashDriver(board.signedImage), refusal);
  }
  EXPECT_EQ(board.driversStarted, 0u);
}

}  // namespace
}  // namespace orvo
