// The front page, the pages behind its tiles, and the boot menus.
#include <gmock/gmock.h>

#include "engine/boot/boot_flow.h"
#include "engine/boot/boot_options.h"
#include "engine/variables/cache.h"
#include "tests/host/support/boot_options.h"
#include "tests/host/support/driver.h"
#include "tests/host/support/setup_session.h"
#include "uefi/board/board_item_control.h"

namespace orvo::test {
namespace {

using testing::ElementsAre;

// The fixture reads this variable itself, so a test sees what is stored and not what a page holds
// in memory.
constexpr EFI_GUID kLayoutGuid = "4DB88A62-6721-47A0-9082-280B00323594"_guid;

class BootPages : public testing::Test {
 protected:
  // Option 2 is inactive, and the order is not that of the list.
  BootPages() {
    PrepareBoard();
    AddBootOption(1);
    AddBootOption(2, 0);
    AddBootOption(3);
    WriteOrder(kBootOrderName, {3, 1, 2});
  }

  // The key is queued inside the callback and before the boot flow starts, so it is already
  // waiting when the flow looks for a hot key.
  static void OpenThroughPost(uint16_t hotKey) {
    OpenSetup([hotKey] {
      fake::Keyboard().waiting.push_back(fake::ScanKey(hotKey));
      RunBootFlow();
    });
  }

  // Delete leads into setup. Escape and Ok then leave it for the front page.
  static void OpenFrontPage() {
    OpenThroughPost(SCAN_DELETE);
    Escape();
    Click(u"Ok");
  }

  // Both texts must be on the screen, since the results of FindText are used unchecked.
  static void Drag(StringView from, StringView to) {
    const Point start = *FindText(from);
    const Point end = *FindText(to);
    fake::Drag(start.x, start.y, end.x, end.y);
    Settle();
  }

  // The old record is deleted first, so the new one holds just this flag and the defaults.
  static void AllowMenuKey(bool allowed) {
    DeleteVariable(BoardItemControl::kName, BoardItemControl::kGuid);
    StoreRecord(BoardItemControl{.bootMenuKey = allowed});
  }

  static void SaveFromFrontPage() {
    Click(u"Setup");
    Key(SCAN_F10);
    Click(u"Ok");
  }

  // A variable that does not exist gives an empty order, not a failure.
  static OptionOrder StoredLayout() {
    return LoadArray<uint16_t>(ReadVariable(u"FPLayoutOrder", kLayoutGuid).value_or(Bytes()));
  }
};

TEST_F(BootPages, ADamagedTileOrderIsMendedAndADragIsStoredWithTheNextSave) {
  // As 16-bit numbers this is 9, 7, 9 again and half of a fourth.
  WriteVariable(u"FPLayoutOrder", kLayoutGuid, kStored, Bytes{9, 0, 7, 0, 9, 0, 5});
  OpenFrontPage();
  SaveShot("front_page");
  EXPECT_LT(FindText(u"BBS Menu")->x, FindText(u"UEFI Shell")->x);
  EXPECT_LT(FindText(u"UEFI Shell")->x, FindText(u"Setup")->x);

  Drag(u"Continue Boot", u"Boot Order");
  // The three whole numbers 9, 7, 9 are still stored, so neither mending nor dragging writes
  // anything.
  EXPECT_EQ(StoredLayout().size(), 3u);
  SaveFromFrontPage();
  // The second 9 and the odd byte are gone, and each tile has its number once.
  EXPECT_THAT(StoredLayout(), ElementsAre(9, 7, 5, 8, 6));
}

TEST_F(BootPages, TheShellIsLookedForOnTheDrivesAndTheLeaveTileBootsOn) {
  fake::AddDrive(fake::DriveBus::Usb);
  OpenFrontPage();
  Click(u"UEFI Shell");
  EXPECT_EQ(LoadString(Images().paths.at(0).LastNode()->Payload()), u"shell.efi");
  EXPECT_TRUE(Shows(u"Start"));

  Click(u"Continue Boot");
  // Image 0 was the shell. Image 1 is option 3, the first in the order 3, 1, 2.
  EXPECT_EQ(Images().numbers.at(1), 3);
  EXPECT_TRUE(StoredLayout().empty());
}

TEST_F(BootPages, ADraggedBootOrderIsWrittenOnOkAndSurvivesTheNextSave) {
  OpenFrontPage();
  Click(u"Boot Order");
  SaveShot("boot_order_page");
  Drag(u"Option 3", u"Option 2");
  Escape();
  Click(u"Cancel");
  EXPECT_THAT(ReadOrder(kBootOrderName), ElementsAre(3, 1, 2));
  EXPECT_LT(FindText(u"Option 2")->y, FindText(u"Option 3")->y);

  Escape();
  Click(u"Ok");
  // The drag made 3, 1, 2 into 1, 2, 3. Writing puts the inactive 2 behind the active ones, which
  // gives 1, 3, 2.
  EXPECT_THAT(ReadOrder(kBootOrderName), ElementsAre(1, 3, 2)) << "the inactive option does not get ahead";
  SaveFromFrontPage();
  EXPECT_THAT(ReadOrder(kBootOrderName), ElementsAre(1, 3, 2));
}

TEST_F(BootPages, TheBbsMenuStartsAnyItemAndComesBack) {
  OpenFrontPage();
  Click(u"BBS Menu");
  SaveShot("bbs_menu_page");
  Key(SCAN_DOWN);
  Enter();
  Click(u"Option 3");
  // Option 2 starts although it is inactive, and the menu is still there to start option 3.
  EXPECT_THAT(Images().numbers, ElementsAre(2, 3));

  Escape();
  Click(u"Ok");
  EXPECT_EQ(FocusedText(), u"BBS Menu");
  EXPECT_TRUE(Shows(u"Start"));
}

TEST_F(BootPages, TheEasyModesMenuSkipsDisabledItems) {
  ChangeStoredSettings([](SetupSettings& setup) { setup.startInEasyMode = 1; });
  OpenThroughPost(SCAN_DELETE);
  // Setup is already open here, so the flag has to be read when F8 is pressed.
  AllowMenuKey(false);
  Key(SCAN_F8);
  EXPECT_FALSE(FindText(u"Cancel"));

  AllowMenuKey(true);
  Key(SCAN_F8);
  SaveShot("boot_menu");
  EXPECT_FALSE(Shows(u"Option 2"));
  Key(SCAN_DOWN);
  Enter();
  EXPECT_THAT(Images().numbers, ElementsAre(3));
  EXPECT_FALSE(FindText(u"Cancel"));

  // The list is emptied in memory alone, and the next F8 must notice it.
  BootOptions().entries.clear();
  Key(SCAN_F8);
  EXPECT_TRUE(Shows(u"The system cannot find any bootable devices."));
}

TEST_F(BootPages, EscapeInThePostMenuBootsInOrderAndSetupFollowsWhenNothingStays) {
  OpenThroughPost(SCAN_F8);
  EXPECT_TRUE(Shows(u"Please select boot device:"));
  EXPECT_TRUE(Shows(u"Enter Setup"));
  Escape();
  // Both active options are tried, 3 before 1, and the inactive 2 is passed over. As neither
  // stays, setup opens.
  EXPECT_THAT(Images().numbers, ElementsAre(3, 1));
  EXPECT_TRUE(Shows(u"Hardware Monitor"));
}

}  // namespace
}  // namespace orvo::test
