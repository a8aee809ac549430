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

TEST(FlashDriverTest, NothingElseIsEvenUnpackedAndARefusalSaysWhetherItWasAFirmwareImage) {
  test::FlashBoard& board = test::InstallFlashBoard();
  const Bytes& good = board.signedImage;
  constexpr size_t kSignature = sizeof(UpdateKey::modulus);
  const Bytes unsignedImage = Bytes(good.begin(), good.end() - kSignature);
  struct Case {
    Bytes image;
    EFI_STATUS refusal;
  };
  std::vector<Case> cases = {{{}, EFI_NOT_FOUND},
                             {Bytes(64 * kKiB, 'x'), EFI_NOT_FOUND},
                             {Bytes(good.end() - kSignature, good.end()), EFI_NOT_FOUND},
                             {fake::ReadHostFile("generated/update/foreign.cap"), EFI_SECURITY_VIOLATION},
                             {unsignedImage, EFI_SECURITY_VIOLATION},
                             {Bytes(good.begin(), good.end() - 1), EFI_SECURITY_VIOLATION},
                             {ByteWriter().Append(good).U8(0).Finish(), EFI_SECURITY_VIOLATION},
                             {ByteWriter().Append(unsignedImage).Zeros(kSignature).Finish(), EFI_SECURITY_VIOLATION}};
  for (const size_t offset : {size_t{0}, 4 * kKiB + 0x80, good.size() - kSignature - 1, good.size() - 1}) {
    cases.push_back({good, EFI_SECURITY_VIOLATION});
    cases.back().image[offset] ^= 1;
  }
  for (const Case& refused : cases) EXPECT_EQ(LoadFlashDriver(refused.image), refused.refusal) << &refused - &cases[0];

  fake::RemoveFirmwareFile(UpdateKey::kFile);
  EXPECT_EQ(LoadFlashDriver(good), EFI_SECURITY_VIOLATION);
  EXPECT_TRUE(board.programsLoaded.empty());
  EXPECT_EQ(ReadFirmwareIdentity()->version, u"4801");
}

TEST(FlashDriverTest, ADriverThatThePlatformRefusesIsNotStarted) {
  test::FlashBoard& board = test::InstallFlashBoard();
  // Only the board's key gives a security violation: a refusal of the platform's policy is told apart.
  for (const EFI_STATUS refusal : {EFI_SECURITY_VIOLATION, EFI_ACCESS_DENIED}) {
    fake::Platform().onLoadImage = [refusal](const DevicePath&, ByteSpan) { return refusal; };
    EXPECT_EQ(LoadFlashDriver(board.signedImage), EFI_ACCESS_DENIED);
  }
  EXPECT_EQ(board.driversStarted, 0u);
}

}  // namespace
}  // namespace orvo
