// The registered resets bring the whole driver back to power-on: a visit after them, begun while the last one was in
// the middle of things, sees and stores what the first visit on a new board did, and every module says that it is
// fresh again.
#include <gmock/gmock.h>

#include <cstdio>
#include <string>

#include "base/state_reset.h"
#include "tests/host/support/fresh_start.h"
#include "tests/host/support/setup_session.h"

namespace orvo::test {
namespace {

constexpr Point kClock{60, 60};  // The top bar's clock, which opens the date and time page.

struct VisitRecord {
  std::vector<String> screens;  // What each step shows, text by text.
  std::vector<fake::Variable> stored;
  bool operator==(const VisitRecord&) const = default;
};

String ShownTexts() {
  String all;
  for (const ScreenText& text : VisibleTexts()) all += text.text + u"|";
  return all;
}

// Stops in the middle, as a test may: with a page open, a value typed, a box on top and the summary taken, so that
// the pages, the dialogs, the toolkit, the variable cache and the engine all hold something.
VisitRecord ChangeAndReview() {
  VisitRecord record;
  OpenSetup();
  record.screens.push_back(ShownTexts());
  OpenTab(u"Boot");
  Enter();
  record.screens.push_back(ShownTexts());
  OpenForm({u"Boot Configuration"});
  FocusRow(u"POST Delay Time (seconds)");
  TypeText(u"12");
  Key(SCAN_F10);
  record.screens.push_back(ShownTexts());
  record.stored = fake::StoredVariables();
  return record;
}

TEST(FreshStart, AVisitAfterEveryResetIsTheFirstVisitOfANewBoard) {
  const VisitRecord first = ChangeAndReview();
  ASSERT_EQ(first.screens.size(), 3u);
  StartAfresh();
  const VisitRecord again = ChangeAndReview();
  EXPECT_EQ(again.screens, first.screens);
  EXPECT_TRUE(again.stored == first.stored);
}

// ---- Every module, asked whether its state is as at power-on

bool IsStale(const StateReset& entry) { return !entry.IsFresh(); }
bool IsStaleVisitState(const StateReset& entry) { return entry.Life() == StateLife::Visit && !entry.IsFresh(); }

// Goes through much of setup and stops in the middle of it, so that most modules hold something: pages of both modes,
// a typed value, the summary, the fan page and the favourites, the date and time, the help, another language and a
// box on top.
void VisitBusily() {
  ChangeAndReview();
  Escape();
  Key(SCAN_F6);
  Click(u"Manual");
  Escape();
  Key(SCAN_F3);
  Escape();
  Key(SCAN_F7);
  Click(kClock);
  Escape();
  Key(SCAN_F7);
  Key(SCAN_F1);
  Escape();
  OpenTab(u"Main");
  ChooseOption(u"System Language", u"Deutsch");
  Key(SCAN_F2);
}

// Every registration has its reset and its check; the power-on of the fake board has started the board's own drivers,
// whose chips the resets take back.
TEST(FreshStart, EveryRegisteredModuleIsFreshAfterTheResets) {
  size_t count = 0;
  StateReset::ForEach([&](const StateReset&) { ++count; });
  EXPECT_GT(count, 90u);
  ASSERT_THAT(Registrations([](const StateReset& entry) { return !entry.HasCheck(); }), testing::IsEmpty());
  ResetAllState();
  EXPECT_THAT(Registrations(IsStale), testing::IsEmpty());
}

// Each module tells whether it is fresh by its own comparison with a value made afresh, so a reset that leaves part
// of its state, or all of it, fails here by name (and after every other test, which test_main.cpp checks likewise).
TEST(FreshStart, ABusyVisitLeavesNothingBehindTheResets) {
  VisitBusily();
  const std::vector<std::string> busy = Registrations(IsStale);
  for (const char* module :
       {"DropAllPages", "ResetChangeSummaryState", "ResetVariableCacheState", "ResetLanguageState",
        "ResetMessageBoxState", "ResetFormPages", "ResetEngineState", "CRootWindow::DestroyInstance",
        "ResetGraphicalSetupState", "ResetFanProfilesState", "ResetFavouritesListState", "ResetLiveValuesState",
        "ResetDateTimePageState", "ResetDateFieldsState"}) {
    EXPECT_THAT(busy, testing::Contains(testing::HasSubstr(module)));
  }
  std::printf("%zu modules were busy\n", busy.size());

  ResetVisitState();
  EXPECT_THAT(Registrations(IsStaleVisitState), testing::IsEmpty()) << "after the resets of a visit";
  ResetAllState();
  EXPECT_THAT(Registrations(IsStale), testing::IsEmpty()) << "after every reset";
}

}  // namespace
}  // namespace orvo::test
