// The two text menus over the boot menu's items.
#include "text/boot/boot_popups.h"

#include "engine/boot/boot_menu.h"
#include "tests/host/engine/boot/boot_fixture.h"

namespace orvo::test {
namespace {

class BootPopups : public BootTest {
 protected:
  BootPopups() {
    AddOptions({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    StoreBootOption(0, {kLoadOptionActive, u"A name of just thirty letters."});
    StartDriver();
    fake::ConnectConsoles();
    ScanBootOptions();
    BuildBootMenuItems();
    gEngine.state = EngineState::BootFlow;
  }
};

TEST_F(BootPopups, ThePlainListScrollsToItsEnd) {
  fake::Start(ShowTextBootMenu);
  fake::RunUntilIdle();
  EXPECT_TRUE(fake::Console().Shows(u"A name of just thirty let..."));
  EXPECT_FALSE(fake::Console().Shows(u"Option 8"));
  for (int step = 0; step < 12; ++step) fake::Press(SCAN_DOWN);
  EXPECT_TRUE(fake::Console().Shows(u"Option 9") && !fake::Console().Shows(u"Option 1"));
  fake::Type(u"\r");
  ASSERT_EQ(fake::Finish(), fake::Outcome::Returned);
  EXPECT_EQ(BootMenu().chosenBootMenuItem, 9);
}

TEST_F(BootPopups, TheMenusLastEntryAsksForSetupInPlaceOfABoot) {
  fake::Start(ShowBootMenuPopup);
  fake::Press(SCAN_UP);
  EXPECT_TRUE(fake::Console().Shows(u"Please select boot device:"));
  fake::Type(u"\r");
  ASSERT_EQ(fake::Finish(), fake::Outcome::Returned);
  LaunchBootMenuSelection();
  EXPECT_TRUE(gPostRequests.setupRequested);
  EXPECT_THAT(Images().numbers, IsEmpty());
}

}  // namespace
}  // namespace orvo::test
