// The fan tuning page inside the whole setup.
#include <gmock/gmock.h>

#include "engine/variables/cache.h"
#include "gui/widgets/check_box.h"
#include "pages/changes/setting_lines.h"
#include "pages/fan/fan_curve_chart.h"
#include "pages/fan/fan_profiles.h"
#include "pages/fan/fan_sheet.h"
#include "pages/model/navigation.h"
#include "tests/host/support/setup_session.h"
#include "tests/host/support/toolkit.h"

namespace orvo::test {
namespace {

// Plays the fan tuning page inside a whole setup session: keys, clicks and drags go in, and the
// checks read the focused text, the states of the page's items, the chart's points and the cached
// fan settings. The helpers look up the node or record afresh at each call and dereference it at
// once, so the session must be open and the page built before they are used. A chosen profile
// reaches the cached settings at once, while the "fan off" choice waits there for Apply.
LayoutNode& Node(FanItem item) { return *FindPageItem(PageId::Fan, item); }
ControlState StateOf(FanItem item) { return Node(item).widget->GetState(); }
ZFanVariable& Settings() { return *FindCachedVariable<ZFanVariable>(); }

// Clicks three quarters of the way across at middle height, not the centre: an item 100 wide whose
// left edge is at 20 is clicked at x = 95.
void ClickOn(FanItem item) {
  const Rect bounds = Node(item).view->GetBounds();
  Click({bounds.left + bounds.Width() * 3 / 4, bounds.top + bounds.Height() / 2});
}

TEST(FanPage, ProfilesAreChosenByKeysAndKeptWhenThePageIsLeft) {
  OpenSetup();
  Key(SCAN_F6);
  EXPECT_EQ(FocusedText(), u"Standard");
  EXPECT_EQ(StateOf(FanItem::DriveSwitch), ControlState::Hidden);
  Key(SCAN_RIGHT);
  // Moving the focus must not choose anything; only Enter turns the stored profile from 0 to 1.
  EXPECT_EQ(Settings().cpu.profile, 0);
  Enter();
  EXPECT_EQ(Settings().cpu.profile, 1);

  Key(SCAN_UP);
  EXPECT_EQ(FocusedText(), u"CPU FAN");
  EXPECT_EQ(StateOf(FanItem::LockedGrid), ControlState::Normal);
  Key(SCAN_DOWN);
  // This Enter takes the locked grid away, brings up the drive switch that was hidden until now,
  // and puts the focus back on Standard.
  Enter();
  EXPECT_EQ(FocusedText(), u"Standard");
  EXPECT_EQ(StateOf(FanItem::LockedGrid), ControlState::Hidden);
  EXPECT_EQ(StateOf(FanItem::DriveSwitch), ControlState::Normal);
  EXPECT_EQ(StateOf(FanItem::Apply), ControlState::Disabled);

  Escape();
  EXPECT_TRUE(IsShown(PageId::Advanced));
  Key(SCAN_F6);
  // The page opens with the focus on the profile chosen earlier, no longer on the first one.
  EXPECT_EQ(FocusedText(), u"Silent");
}

// Only the profile that the user chose is a change; the drive that the fan was found to have stays "Auto". The line
// names the fan, whose forms share their prompts.
TEST(FanPage, TheSummaryListsTheChosenProfileOfItsFanAndNothingElse) {
  OpenSetup();
  Key(SCAN_F6);
  Key(SCAN_RIGHT);
  Enter();
  Escape();
  EXPECT_THAT(BuildChangeSummary(), testing::ElementsAre(u"CPU Fan Configuration\\Fan Profile [Standard]->[Silent]"));
  Key(SCAN_F10);
  SaveShot("summary_fan");
}

TEST(FanPage, FanOffIsForAManualDcFanAndWaitsForApply) {
  OpenSetup();
  Key(SCAN_F6);
  Click(u"CHA1 FAN");
  // The box goes through three states: hidden at first, shown but disabled once the drive is
  // switched to DC, and usable when Manual is chosen.
  EXPECT_EQ(StateOf(FanItem::FanOffBox), ControlState::Hidden);
  ClickOn(FanItem::DriveSwitch);
  EXPECT_EQ(Settings().chassis.control, FanControl::Dc);
  EXPECT_EQ(StateOf(FanItem::FanOffBox), ControlState::Disabled);

  Click(u"Manual");
  // Both rounds tick the box and find the setting still 0. Undo comes first and clears the tick,
  // so the second round starts from the same state; Apply then keeps the tick and stores 1.
  for (const FanItem answer : {FanItem::Undo, FanItem::Apply}) {
    ClickOn(FanItem::FanOffBox);
    EXPECT_EQ(Settings().chassis.allowFanOff, 0);
    ClickOn(answer);
    EXPECT_EQ(Node(FanItem::FanOffBox).As<CCheckBox>()->IsChecked(), answer == FanItem::Apply);
    EXPECT_EQ(StateOf(answer), ControlState::Disabled);
  }
  EXPECT_EQ(Settings().chassis.allowFanOff, 1);
}

TEST(FanPage, OptimizeAllRaisesTheCurveToTheCalibratedDuty) {
  OpenSetup();
  Key(SCAN_F6);
  Click(u"Manual");
  const FanCurve before = Node(FanItem::Chart).As<CFanCurveChart>()->GetPoints();
  Click(u"Optimize All");
  // The points are positions in the chart's pixels, so this asks only that the first one moved in
  // height.
  EXPECT_NE(Node(FanItem::Chart).As<CFanCurveChart>()->GetPoints().duties[0], before.duties[0]);
  EXPECT_EQ(FocusedText(), u"Manual");
}

// A dragged point repaints strips of the chart over a copy of the panel and grid beneath it, which must give what a
// full repaint gives after each change around the chart: the grid locked and unlocked, another fan, Apply, Undo, the
// page left and opened again.
TEST(FanPage, ADragShowsWhatAFullRepaintWouldAfterEachChangeAroundTheChart) {
  // `fan` is the index of a chart among the children of the chart host, and that chart must be the
  // visible one. An assertion that fails in here ends only this drag, not the test.
  const auto dragMiddlePoint = [](size_t fan) {
    const LayoutNode& chart = *Node(FanItem::ChartHost).children[fan];
    ASSERT_TRUE(chart.view->IsVisible()) << "fan " << fan;
    const FanCurve before = chart.As<CFanCurveChart>()->GetPoints();
    const Rect point = chart.children[2]->view->GetBounds();
    fake::Pointer().x = point.left + point.Width() / 2;
    fake::Pointer().y = point.top + point.Height() / 2;
    Settle();
    fake::Pointer().button = PointerButton::Left;
    // The pointer goes 4 pixels right and 3 up at each step, 12 and 9 in all, and the screen is
    // compared while the button is still held.
    for (int step = 1; step <= 3; ++step) {
      fake::Pointer().x += 4;
      fake::Pointer().y -= 3;
      Settle();
      EXPECT_TRUE(ScreenEqualsFullRepaint()) << "fan " << fan << ", step " << step;
    }
    fake::Pointer().button = PointerButton::None;
    Settle();
    // Makes sure that the point really moved; a drag that did nothing would pass the screen
    // comparison too.
    EXPECT_NE(chart.As<CFanCurveChart>()->GetPoints().temperatures[2], before.temperatures[2]) << "fan " << fan;
  };
  OpenSetup();
  Key(SCAN_F6);
  // The points can be dragged only in the manual profile, so each fan is set to it before its
  // first drag.
  Click(u"Manual");
  dragMiddlePoint(0);
  Click(u"CHA1 FAN");
  Click(u"Manual");
  dragMiddlePoint(1);
  ClickOn(FanItem::Apply);
  dragMiddlePoint(1);
  ClickOn(FanItem::Undo);
  dragMiddlePoint(1);
  Escape();
  // Manual is not clicked again after the page is reopened, so the last two drags also need both
  // fans to have kept their profile.
  Key(SCAN_F6);
  Click(u"CHA1 FAN");
  dragMiddlePoint(1);
  Click(u"CPU FAN");
  dragMiddlePoint(0);
}

TEST(FanPage, AStoredModeThatIsNoProfileDoesNoHarm) {
  OpenSetup();
  // No profile has the number 200. The page must still open, and choosing Turbo must replace the
  // number with 2.
  Settings().cpu.profile = 200;
  Key(SCAN_F6);
  Click(u"Turbo");
  EXPECT_EQ(Settings().cpu.profile, 2);
}

TEST(FanPage, F6AndF3OpenTheirPagesOnlyFromTheModesThatOfferThem) {
  OpenSetup();
  // F3 opens the favourites, and F6 pressed there must do nothing. After Escape the same key opens
  // the fan page.
  Key(SCAN_F3);
  Key(SCAN_F6);
  EXPECT_TRUE(IsShown(PageId::Favourites));
  Escape();
  Key(SCAN_F6);
  EXPECT_TRUE(IsShown(PageId::Fan));
  Escape();
  Key(SCAN_F7);
  ASSERT_TRUE(IsShown(PageId::Easy));
  Key(SCAN_F3);
  EXPECT_TRUE(IsShown(PageId::Easy)) << "the favourites are the advanced mode's";
  Key(SCAN_F6);
  EXPECT_TRUE(IsShown(PageId::Fan));
}

}  // namespace
}  // namespace orvo::test
