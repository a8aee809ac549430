// The update tool inside the whole setup, with a flash driver that only records.
#include "update/tool/flash_tool.h"

#include "base/format.h"
#include "base/nvram.h"
#include "engine/variables/cache.h"
#include "gui/input/focus_manager.h"
#include "gui/theme/palette.h"
#include "gui/view/compositor.h"
#include "gui/widgets/option_list.h"
#include "gui/widgets/progress_bar.h"
#include "tests/host/support/foreign_stick.h"
#include "tests/host/support/setup_session.h"
#include "tests/host/update/flash_board.h"
#include "uefi/board/board_item_control.h"
#include "uefi/board/enter_update.h"
#include "uefi/hob.h"

namespace orvo::test {
namespace {

class FlashToolTest : public testing::Test {
 protected:
  void SetUp() override {
    PrepareBoard();
    OfferOnlineUpdate(false);
  }

  static void OfferOnlineUpdate(bool offered) {
    WriteVariable(BoardItemControl::kName, BoardItemControl::kGuid, kStoredPrivately,
                  AsBytes(BoardItemControl{.onlineUpdate = offered}));
  }

  static void OpenTool() {
    WriteVariable(EnterJxUpdate::kName, EnterJxUpdate::kGuid, kStoredPrivately, AsBytes(EnterJxUpdate{1}));
    OpenSetup();
  }

  static void HandOver(ByteSpan capsule) {
    const EFI_HOB_UEFI_CAPSULE block{
        {EFI_HOB_TYPE_UEFI_CAPSULE, sizeof(block)}, reinterpret_cast<uintptr_t>(capsule.data()), capsule.size()};
    fake::SetHandOff(BOOT_ON_FLASH_UPDATE, AsBytes(block));
  }

  static void ReadFocusedFile() {
    Enter();
    ASSERT_TRUE(Shows(u"Do you want to read this file?"));
    Click(u"Yes");
  }

  static bool IsLocked() { return !fake::ConsoleControl().lockPassword.empty(); }

  FlashBoard& board_ = InstallFlashBoard();
  fake::Drive& stick_ = fake::AddDrive(fake::DriveBus::Usb);
};

TEST_F(FlashToolTest, WritesAFileWithoutHeedingInputAndResetsByItself) {
  stick_.files[u"\\bios\\new.CAP.old"] = board_.signedImage;
  stick_.files[u"\\bios\\mixed.Cap"] = {1};
  fake::Platform().watchdogSeconds = 300;
  OpenTool();
  EXPECT_FALSE(ReadRecord<EnterJxUpdate>()->IsRequested());
  EXPECT_TRUE(Shows(u"Model: TEST-BOARD"));
  Enter();
  EXPECT_TRUE(Shows(u"File Path: fs0:\\bios\\"));
  EXPECT_FALSE(Shows(u"mixed"));
  Key(SCAN_END);
  ReadFocusedFile();
  EXPECT_TRUE(Shows(u"Do you really want to update BIOS?"));
  EXPECT_TRUE(Shows(u"BIOS information:\n  Model: TEST-BOARD\n  Ver. 4802\n  Date: 05/06/2030"));

  board_.afterProgress = [](uint32_t done) {
    fake::Keyboard().waiting.push_back(fake::ScanKey(SCAN_ESC));
    if (done != FlashBoard::kBlocks / 5) return;
    EXPECT_TRUE(IsLocked());
    EXPECT_EQ(fake::Platform().watchdogSeconds, 0u);
    EXPECT_TRUE(Shows(u"Processing..."));
    EXPECT_TRUE(Shows(u"File Path: fs0:\\bios\\TEST-BOARD-ORVO-4802.CAP"));
    EXPECT_FALSE(Shows(u"Help"));
    CProgressBar& bar = *FindPageItem(PageId::FlashTool, FlashToolItem::ProgressBar)->As<CProgressBar>();
    const Rect box = bar.GetNode()->GetBounds();
    const auto isFilledAt = [&](int percent) {
      const Bitmap& screen = CScreenCompositor::Instance().GetScreenBitmap();
      return screen.Row((box.top + box.bottom) / 2)[box.left + box.Width() * percent / 100] == palette::kOrange;
    };
    EXPECT_TRUE(isFilledAt(19) && !isFilledAt(21));
    SaveShot("update-writing");
  };
  Click(u"Yes");
  ASSERT_TRUE(fake::RunUntil([] { return bool(Shows(u"Update successfully! System will be reset!")); }));
  EXPECT_NE(board_.imageWritten, nullptr);
  EXPECT_EQ(fake::Finish(5000), fake::Outcome::Reset);
}

TEST_F(FlashToolTest, SaysWhyAFileIsRefusedAndNeverShowsItAsTheCurrentFirmware) {
  const struct {
    Bytes file;
    bool fitsTheBoard;
    StringView message;
    unsigned driversStarted;
  } cases[] = {
      {{}, true, u"Reading failed!", 0},
      {Bytes(8 * kKiB, 'x'), true, u"Selected file is not a UEFI BIOS!", 0},
      {fake::ReadHostFile("generated/update/foreign.cap"), true, u"This file's signature is not the board maker's!", 0},
      {Bytes(board_.signedImage.begin(), board_.signedImage.end() - 100), true,
       u"This file's signature is not the board maker's!", 0},
      {board_.signedImage, false, u"Selected file is not a proper BIOS!", 1},
  };
  stick_.files[u"\\x.cap"] = {};
  OpenTool();
  for (const auto& refusal : cases) {
    stick_.files[u"\\x.cap"] = refusal.file;
    board_.fitsTheBoard = refusal.fitsTheBoard;
    ReadFocusedFile();
    EXPECT_TRUE(Shows(refusal.message));
    EXPECT_EQ(board_.driversStarted, refusal.driversStarted);
    Enter();
  }
  EXPECT_EQ(board_.imageWritten, nullptr);
  EXPECT_EQ(stick_.openFiles, 0u);

  Escape();
  EXPECT_TRUE(Shows(u"Do you want to leave JX Flash 3?"));
  Click(u"Yes");
  ASSERT_TRUE(IsShown(PageId::Advanced));
  OpenTab(u"Tools");
  OpenForm({u"BIOS Update Utility"});
  EXPECT_TRUE(Shows(u"Version: 4801"));
  EXPECT_FALSE(Shows(u"4802"));
}

TEST_F(FlashToolTest, WarnsOfDriveEncryptionAndAFailedWriteCanBeDismissed) {
  ChangeStoredSettings([](SetupSettings& settings) { settings.tpmActive = 1; });
  stick_.files[u"\\x.cap"] = board_.signedImage;
  board_.writeFailure = "The part is worn out.";
  OpenTool();
  FindCachedVariable<SetupSettings>()->tpmError = 0;
  Enter();
  EXPECT_TRUE(Shows(u"Important Notice!!!"));
  Click(u"Yes");
  Click(u"Yes");
  Click(u"Yes");
  EXPECT_TRUE(Shows(u"BIOS update failed!"));
  EXPECT_TRUE(Shows(u"The part is worn out."));
  EXPECT_FALSE(IsLocked());
  Enter();
  EXPECT_TRUE(Shows(u"[Enter] Select or Load"));
  EXPECT_EQ(fake::Finish(6000), fake::Outcome::Running);
}

TEST_F(FlashToolTest, PicksTheRightFileFarDownALongList) {
  for (int index = 0; index < 260; ++index) stick_.files[Format(u"\\%03d.cap", index)] = {};
  stick_.files[u"\\last.cap"] = board_.signedImage;
  OpenTool();
  Key(SCAN_END);
  ReadFocusedFile();
  EXPECT_TRUE(Shows(u"Ver. 4802"));
}

TEST_F(FlashToolTest, AsksForTheMethodWithTwoPressButtons) {
  OfferOnlineUpdate(true);
  OpenTool();
  Click(u"Next");
  Click(u"via Storage Device(s)");
  EXPECT_TRUE(Shows(u"Please select the BIOS update method."));
  SaveShot("update-method");
  Enter();
  EXPECT_TRUE(Shows(u"Internet (Offline)"));
  EXPECT_EQ(FocusedText(), u"fs0:\\ DRIVE [64 MB]");
}

TEST_F(FlashToolTest, TheDriveBeingBrowsedIsMarked) {
  fake::Drive& second = fake::AddDrive(fake::DriveBus::Usb);
  second.files[u"\\second.cap"] = {};
  OpenTool();
  const COptionList& list = *FindPageItem(PageId::FlashTool, BrowserItem::DriveList)->As<COptionList>();
  const auto markedDrives = [&] {
    std::vector<int> marked;
    for (int row = 0; row < list.GetRowCount(); ++row) {
      if (list.GetRow(row)->GetStyle().text.normal == palette::kAccent) marked.push_back(row);
    }
    return marked;
  };
  EXPECT_EQ(markedDrives(), std::vector{0});
  Click(u"fs1:\\ DRIVE [64 MB]");
  EXPECT_TRUE(Shows(u"second.cap"));
  EXPECT_EQ(markedDrives(), std::vector{1});
  SaveShot("update-second-drive");
  Click(u"fs0:\\ DRIVE [64 MB]");
  EXPECT_FALSE(Shows(u"second.cap"));
  EXPECT_EQ(markedDrives(), std::vector{0});

  second.files.clear();  // With nothing to list, the focus stays on the drive that was chosen.
  Click(u"fs1:\\ DRIVE [64 MB]");
  EXPECT_EQ(markedDrives(), std::vector{1});
  EXPECT_EQ(CFocusManager::Instance().GetFocusedNode(), list.GetNode());
  EXPECT_EQ(list.GetCurrentIndex(), 1);
}

TEST_F(FlashToolTest, ACapsuleIsWrittenUnasked) {
  HandOver(board_.signedImage);
  OpenSetup();
  EXPECT_EQ(fake::Finish(6000), fake::Outcome::Reset);
  EXPECT_EQ(board_.imageWritten, board_.signedImage.data());
}

TEST_F(FlashToolTest, ATamperedCapsuleFailsAndLeavingOpensSetup) {
  board_.signedImage[0x100] ^= 1;
  HandOver(board_.signedImage);
  OpenSetup();
  EXPECT_TRUE(Shows(u"Update failed!"));
  EXPECT_EQ(board_.driversStarted, 0u);
  Enter();
  Click(u"Exit");
  Click(u"Yes");
  EXPECT_TRUE(IsShown(PageId::Advanced));
}

// Opened without a drive, the tool lists the first stick that comes, and names the file system of one it cannot read.
TEST_F(FlashToolTest, ListsAStickPutInLaterAndSaysWhyAnotherIsNotListed) {
  fake::Unplug(stick_);
  OpenTool();
  EXPECT_FALSE(Shows(u"fs0:\\"));
  fake::AddDrive(fake::DriveBus::Usb).files = {{u"\\new.cap", {1}}};
  for (int pass = 0; pass < 3; ++pass) Settle();  // The page looks for drives every second.
  EXPECT_TRUE(Shows(u"fs0:\\ DRIVE [64 MB]"));
  EXPECT_TRUE(Shows(u"new.cap"));

  ForeignStick ntfs("NTFS    ");
  for (int pass = 0; pass < 3 && !Shows(u"formatted with NTFS"); ++pass) Settle();
  EXPECT_TRUE(Shows(u"The USB flash drive is formatted with NTFS, which setup cannot use."));
  Enter();
  for (int pass = 0; pass < 3; ++pass) Settle();
  EXPECT_FALSE(Shows(u"formatted with NTFS")) << "said once for each stick";
}

TEST_F(FlashToolTest, RecoveryWorksWithoutADriveAndEndsInAReset) {
  fake::Unplug(stick_);
  OfferOnlineUpdate(true);
  fake::SetHandOff(BOOT_IN_RECOVERY_MODE);
  OpenSetup();
  Escape();
  Click(u"No");
  EXPECT_TRUE(IsShown(PageId::FlashTool));
  Escape();
  Click(u"Yes");
  EXPECT_EQ(fake::Finish(), fake::Outcome::Reset);
}

}  // namespace
}  // namespace orvo::test
