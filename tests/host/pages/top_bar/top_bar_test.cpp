// What the bars of both modes lead to: the clock, the languages and the other mode.
#include "base/nvram.h"
#include "pages/model/date_fields.h"
#include "pages/model/navigation.h"
#include "tests/host/support/setup_session.h"

namespace orvo::test {
namespace {

// Has to hit the clock in both modes, since the mode test clicks it in easy mode.
constexpr Point kClock{60, 60};

// Leaves out the minutes, which the date test moves on by hand.
std::tuple<int, int, int, int> DateAndHour(const EFI_TIME& time) {
  return {time.Year, time.Month, time.Day, time.Hour};
}

void Retype(StringView shown, StringView text) {
  Click(shown);
  TypeText(text);
  Enter();
}

TEST(DateTimePage, FollowsTheClockUntilAnEditAndSetsItOnlyOnSave) {
  EFI_TIME& clock = fake::Runtime().time = {.Year = 2024, .Month = 1, .Day = 31, .Hour = 17, .Minute = 40};
  OpenSetup();
  // Cancel comes first: the second round finds the old date still in the clock, which shows that
  // cancelling set nothing. Save changes the clock and so has to be last.
  for (const char16_t* button : {u"Cancel", u"Save"}) {
    Click(kClock);
    ASSERT_TRUE(Shows(u"System Date & Time setting"));
    ++clock.Minute;
    fake::RunFor(1500);
    EXPECT_EQ(gEditedTime.Minute, clock.Minute);

    Retype(u"1", u"2");
    // February in the leap year 2024 cuts day 31 to 29.
    EXPECT_TRUE(FindText(u"29"));
    Retype(u"2024", u"2100");
    Retype(u"17", u"25");
    fake::RunFor(1500);
    // The year typed as 2100 is expected to end as 2097, which is no leap year, so the day drops
    // to 28; hour 25 becomes 0. The wait before this shows that the running clock no longer
    // overwrites the edit.
    EXPECT_EQ(DateAndHour(gEditedTime), std::tuple(2097, 2, 28, 0));
    EXPECT_EQ(DateAndHour(clock), std::tuple(2024, 1, 31, 17));
    Click(button);
    EXPECT_TRUE(IsShown(PageId::Advanced));
  }
  EXPECT_EQ(DateAndHour(clock), std::tuple(2097, 2, 28, 0));
}

TEST(LanguagePopup, SwitchesAtOnceAndRemembersTheChoice) {
  OpenSetup();
  Click(u"English");
  Escape();
  EXPECT_TRUE(IsShown(PageId::Advanced));

  Click(u"English");
  Click(u"Deutsch");
  EXPECT_TRUE(IsShown(PageId::Advanced));
  EXPECT_FALSE(Shows(u"Hardware Monitor"));
  EXPECT_STREQ(AsAscii(ReadVariable(u"PlatformLang", EFI_GLOBAL_VARIABLE).value()).data(), "de-DE");

  // Nothing is clicked here, so the keys work only if the focus is still on the language button.
  Enter();
  Key(SCAN_DOWN);
  Enter();
  EXPECT_STREQ(AsAscii(ReadVariable(u"PlatformLang", EFI_GLOBAL_VARIABLE).value()).data(), "es-ES");
}

TEST(ModeSwitch, KeepsTheFocusAndRestsOverADialog) {
  OpenSetup();
  OpenTab(u"Advanced");
  FocusRow(u"USB Configuration");
  Key(SCAN_F7);
  EXPECT_TRUE(IsShown(PageId::Easy));

  Click(kClock);
  // With the date page open the key must do nothing; after Escape it switches again.
  Key(SCAN_F7);
  EXPECT_TRUE(IsShown(PageId::DateTime));
  Escape();

  Key(SCAN_F7);
  EXPECT_TRUE(IsShown(PageId::Advanced));
  EXPECT_EQ(FocusedText(), u"USB Configuration");
}

}  // namespace
}  // namespace orvo::test
