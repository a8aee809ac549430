// Keys typed faster than setup draws: each one that the firmware reads counts, in the order typed.
#include "tests/host/support/setup_session.h"

namespace orvo::test {
namespace {

// All waiting at once, as after a slide, a redraw or a driver's callback.
void Burst(std::initializer_list<uint16_t> scanCodes) {
  for (const uint16_t scanCode : scanCodes) fake::Keyboard().waiting.push_back(fake::ScanKey(scanCode));
  fake::RunUntilIdle();
  Settle();
}

// The focus in the Main form, as after the user has looked at it.
void OpenMainForm() {
  OpenSetup();
  FocusRow(u"Security");
  ASSERT_EQ(CurrentTabTitle(), u"Main");
}

TEST(KeyBurst, TabsFollowEveryArrow) {
  OpenMainForm();
  Burst({SCAN_RIGHT, SCAN_RIGHT, SCAN_RIGHT, SCAN_RIGHT, SCAN_RIGHT});
  EXPECT_EQ(CurrentTabTitle(), u"Tools");
  // Going back, the form that slides out is still drawn, and must not take the arrows.
  Burst({SCAN_LEFT, SCAN_LEFT, SCAN_LEFT, SCAN_LEFT, SCAN_LEFT});
  EXPECT_EQ(CurrentTabTitle(), u"Main");
}

TEST(KeyBurst, RowsFollowTheKeysTypedRightAfterATabSwitch) {
  OpenMainForm();
  Burst({SCAN_RIGHT, SCAN_RIGHT, SCAN_DOWN, SCAN_DOWN});
  EXPECT_EQ(CurrentTabTitle(), u"Advanced");
  EXPECT_EQ(FocusedText(), u"SATA Configuration");
  Burst({SCAN_LEFT, SCAN_DOWN});
  EXPECT_EQ(CurrentTabTitle(), u"Tuning");
  Burst({SCAN_RIGHT, SCAN_UP});
  EXPECT_EQ(FocusedText(), u"Graphics and PCI Express");
}

}  // namespace
}  // namespace orvo::test
