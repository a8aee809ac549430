// The registered resets bring the whole driver back to power-on: a visit after them, begun while the last one was in
// the middle of things, sees and stores what the first visit on a new board did.
#include "tests/host/support/fresh_start.h"
#include "tests/host/support/setup_session.h"

namespace orvo::test {
namespace {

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

}  // namespace
}  // namespace orvo::test
