// The file's pixels are compared with the real display in tests/firmware/test_usb_files.py.
#include "base/image/bmp.h"
#include "pages/dialogs/message_box.h"
#include "pages/model/navigation.h"
#include "tests/host/support/foreign_stick.h"
#include "tests/host/support/setup_session.h"

namespace orvo::test {
namespace {

class ScreenCaptureTest : public testing::Test {
 protected:
  fake::Drive& disk_ = fake::AddDrive(fake::DriveBus::Sata);
  fake::Drive& stick_ = fake::AddDrive(fake::DriveBus::Usb);
};

TEST_F(ScreenCaptureTest, SavesFromInsideADialogWhichThenGoesOn) {
  std::optional<uint8_t> answer;
  OpenSetup();
  // answer stays empty while the box is open, which later shows that the capture did not close it.
  RunInsideSetup([&] { answer = ShowMessageBox(u"Title", u"Go on?", MessageBoxType::YesNo); });
  Key(SCAN_F12);
  // Pressed again with the chooser already open: a single drive choice and one Enter must lead
  // back to the dialog, so no second chooser may be stacked.
  Key(SCAN_F12);
  EXPECT_TRUE(Shows(u"Please select the USB flash drive"));
  SaveShot("capture");
  Click(u"fs1:\\ DRIVE [USB 64 MB]");
  // The name is the fake clock's time in pairs of digits: 2030-01-02 03:04:05 gives 300102030405.
  EXPECT_TRUE(Shows(u"Image saved in fs1:\\300102030405.BMP"));
  const Bytes& file = stick_.files.at(u"\\300102030405.BMP");
  // 1024 * 768 pixels of 4 bytes are 3,145,728, and the headers add 54.
  EXPECT_EQ(file.size(), 3'145'782u);
  const BmpHeader expected{
      .fileSize = 3'145'782, .width = 1024, .height = 768, .bitsPerPixel = 32, .imageSize = 3'145'728};
  EXPECT_TRUE(SameBytes(ByteSpan(file).first(sizeof(expected)), AsBytes(expected)));

  Enter();
  EXPECT_TRUE(Shows(u"Go on?"));
  EXPECT_FALSE(answer);
  Click(u"Yes");
  EXPECT_EQ(answer, kFirstButton);
  EXPECT_TRUE(IsShown(PageId::Advanced));
}

TEST_F(ScreenCaptureTest, EveryOtherEndingLeavesNoFileAndReturnsToTheSameRow) {
  OpenSetup();
  Key(SCAN_DOWN);
  const ItemDescriptor* row = FocusedItem();
  const auto expectEnding = [&](const std::function<void()>& choose, StringView message) {
    Key(SCAN_F12);
    choose();
    // Backing out of the chooser shows no box, and an Enter without one would act on the row
    // behind it.
    if (!message.empty()) {
      EXPECT_TRUE(Shows(message));
      Enter();
    }
    EXPECT_TRUE(stick_.files.empty());
    EXPECT_TRUE(IsShown(PageId::Advanced));
    EXPECT_EQ(FocusedItem(), row);
  };
  expectEnding(Escape, {});
  expectEnding([] { Click(u"Cancel"); }, {});
  // Room for one MiB, where the picture needs about three.
  stick_.capacity = kMiB;
  expectEnding(Enter, u"USB flash drive is out of resources.");
  stick_.capacity = 64 * kMiB;
  // With space enough again, the root folder now has no room for a name.
  stick_.rootNames = 0;
  expectEnding(Enter, u"USB flash drive is out of resources.");
  stick_.readOnly = true;
  expectEnding(Enter, u"USB flash drive is write-protected.");
  stick_.readOnly = false;
  expectEnding(
      [&] {
        fake::Unplug(stick_);  // while the chooser is open
        Enter();
      },
      u"Please ensure that USB flash drive with available");
  expectEnding([] { Key(SCAN_F12); }, u"Please ensure that USB flash drive with available");
  // A stick is present again, but in a format setup cannot use: the message has to name the
  // format, not ask for a drive.
  ForeignStick exfat("EXFAT   ");
  expectEnding([] { Key(SCAN_F12); }, u"The USB flash drive is formatted with exFAT, which setup cannot use.");
}

}  // namespace
}  // namespace orvo::test
