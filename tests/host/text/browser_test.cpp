// The text forms browser over the board's forms and a formset with every kind of question.
#include "generated/forms/browser.h"

#include <gmock/gmock.h>

#include "board/common/formset_driver.h"
#include "board/forms/board_forms.h"
#include "engine/engine.h"
#include "engine/variables/cache.h"
#include "tests/fake/firmware.h"
#include "tests/forms/text_browser_loop.h"
#include "tests/host/support/driver.h"
#include "text/browser/controls/date_time_controls.h"

namespace orvo {
namespace {

using fake::Console;
using fake::Press;
using fake::Type;
using testing::ElementsAre;

constexpr uint8_t kFocused = 0x7F;
// Prompts take columns 3 to 39 and values 40 to 64, just short of the scroll bar.
constexpr size_t kPromptColumn = 3;
constexpr size_t kValueColumn = 40;
constexpr size_t kScrollBarColumn = 65;

// Counts the changes that the browser reports and can refuse them. An edit may bring both a
// CHANGING and a CHANGED call; only the latter is counted, so one edit counts once.
struct RecordingDriver : FormSetDriver {
  RecordingDriver() : FormSetDriver(browser_forms::kForms) {}

  EFI_STATUS OnCallback(EFI_BROWSER_ACTION action, EFI_QUESTION_ID, uint8_t, EFI_IFR_TYPE_VALUE&,
                        EFI_BROWSER_ACTION_REQUEST&) override {
    if (action != EFI_BROWSER_ACTION_CHANGING && action != EFI_BROWSER_ACTION_CHANGED) return EFI_UNSUPPORTED;
    changes += action == EFI_BROWSER_ACTION_CHANGED;
    return refuses ? EFI_ACCESS_DENIED : EFI_SUCCESS;
  }

  int changes = 0;
  bool refuses = false;
};

String Cells(size_t row, size_t from, size_t to) {
  String text;
  for (size_t column = from; column < to; ++column) text += Console().At(column, row).character;
  return String(Trim(text));
}

// Recognises the focus by colour alone, from the attribute of the prompt's first cell. It is empty
// when no row in the form area has that colour.
String Focused() {
  for (size_t row = 3; row < 29; ++row) {
    if (Console().At(kPromptColumn, row).attribute == kFocused) return Cells(row, kPromptColumn, kValueColumn);
  }
  return {};
}

// The current tab is the run of cells in the tab row that have the highlight's attribute.
String CurrentTab() {
  String title;
  for (size_t column = 0; column < Console().Columns(); ++column) {
    if (Console().At(column, 1).attribute == 0x71) title += Console().At(column, 1).character;
  }
  return String(Trim(title));
}

// Sees only what is on the console, so a row that is scrolled away counts as missing. Edit avoids
// that by moving the focus there first.
String ValueOf(StringView prompt) {
  for (size_t row = 3; row < 29; ++row) {
    if (Cells(row, kPromptColumn, kValueColumn) == prompt) return Cells(row, kValueColumn, kScrollBarColumn);
  }
  return u"no such row";
}

// Reads before every press and gives up after 60. The ASSERT ends this helper but not the test
// that called it.
void StepUntil(uint16_t key, String (*read)(), StringView wanted) {
  for (int steps = 0; steps < 60 && read() != wanted; ++steps) Press(key);
  ASSERT_EQ(read(), wanted) << Console().Dump();
}

void Focus(StringView prompt) { StepUntil(SCAN_DOWN, Focused, prompt); }
void OpenTab(StringView title) { StepUntil(SCAN_RIGHT, CurrentTab, title); }

void ExpectAndDismissBox(StringView text) {
  EXPECT_TRUE(Console().Shows(text)) << Console().Dump();
  Type(u"\r");
  EXPECT_FALSE(Console().Shows(text));
}

class TextBrowser : public testing::Test {
 protected:
  // The forms and the recording driver are in place before the driver starts. What a test wants
  // the browser to find at its start, such as the clock, the language or the console mode, has to
  // be set before this call. It returns with the browser waiting for a key.
  void Start() {
    InstallBoardForms();
    driver_.Install();
    test::StartDriver();
    fake::ConnectConsoles();
    fake::Start(test::RunTextBrowser);
    fake::RunUntilIdle();
  }

  void StartOnControls() {
    Start();
    OpenTab(u"Controls");
  }

  // Types into a question, and returns what it shows then.
  String Edit(StringView prompt, StringView keys) {
    Focus(prompt);
    Type(keys);
    return ValueOf(prompt);
  }

  // A view of the browser's working copy and no snapshot: a test that compares it later has to
  // copy it with ToBytes first. Stored reads the variable itself, which lags behind until the
  // changes are saved.
  MutableByteSpan Cached() { return FindCachedVariable(u"Controls", browser_forms::kForms.formSetGuid); }
  Bytes Stored() { return ReadVariable(u"Controls", browser_forms::kForms.formSetGuid).value(); }

  RecordingDriver driver_;
};

TEST_F(TextBrowser, MovesThroughTabsSubFormsAndALongForm) {
  Start();
  for (const char16_t* text : {u"Orvo Setup Utility", u"F10: Save & Exit", u"Version 2.17.1246"}) {
    EXPECT_TRUE(Console().Shows(text)) << Console().Dump();
  }
  Press(SCAN_LEFT);
  EXPECT_EQ(CurrentTab(), u"Controls") << "left of the first tab is the last";
  EXPECT_TRUE(Console().Shows(u"Makes it fast."));

  OpenTab(u"Advanced");
  Focus(u"USB Configuration");
  Type(u"\r");
  // Within a sub-form this key must not switch tabs, and the tab row shows the one title alone.
  Press(SCAN_RIGHT);
  EXPECT_EQ(String(Trim(Console().Row(1))), u"Advanced");
  Press(SCAN_ESC);
  EXPECT_EQ(Focused(), u"USB Configuration");
  Press(SCAN_ESC);
  EXPECT_TRUE(Console().Shows(u"Quit without saving?"));
  // The first Escape asked the question, and this one takes it back, so the browser goes on.
  Press(SCAN_ESC);

  OpenTab(u"Controls");
  Edit(u"Long", u"\r");
  const String first = Focused();
  const String top = Console().Row(3).substr(0, kScrollBarColumn);
  // The arrow shows that the form is long enough to need a scroll bar; without one the loop below
  // would prove nothing.
  ASSERT_EQ(Console().At(kScrollBarColumn, 3).character, u'▲') << Console().Dump();
  // Up from the first question has to wrap to the end of the form, or the top line would not
  // change. Each second key undoes the first.
  for (const auto& [away, back] :
       {std::pair(SCAN_UP, SCAN_DOWN), {SCAN_END, SCAN_HOME}, {SCAN_PAGE_DOWN, SCAN_PAGE_UP}}) {
    Press(away);
    EXPECT_NE(Console().Row(3).substr(0, kScrollBarColumn), top) << away;
    Press(back);
    EXPECT_EQ(Console().Row(3).substr(0, kScrollBarColumn), top) << back;
    EXPECT_EQ(Focused(), first);
  }
}

TEST_F(TextBrowser, EveryKindOfEditReachesTheCacheAndTheDriver) {
  StartOnControls();
  // The rows run in order on one form and build on each other: Mode goes from Normal to Quick to
  // Slow, and Offset from -128 to -127. There the minus finds the lowest value and changes
  // nothing, so the plus makes the single change that the loop expects. In the second Address row
  // the x is no hex digit and is dropped. A password shows nothing.
  const struct {
    const char16_t* prompt;
    const char16_t* keys;
    const char16_t* shown;
  } edits[] = {
      {u"Fast", u"+", u"[Enabled]"},        {u"Mode", u"+", u"[Quick]"},
      {u"Mode", u"+", u"[Slow]"},           {u"Offset", u"\b-128\r", u"-128"},
      {u"Offset", u"-+", u"-127"},          {u"Address", u"\b\b\r", u"10"},
      {u"Address", u"fxF0\r", u"ff0"},      {u"Serial", u"18446744073709551615\r", u"18446744073709551615"},
      {u"Name", u"\rmark\r", u"mark"},      {u"Secret", u"\rabc\rabc\r", u""},
      {u"Order", u"\r--\r", u"[Device 2]"}, {u"Day", u"\t\t1999\r", u"[Sunday 01/31/1999]"},
      {u"Alarm", u"+\r", u"[00:20:30]"},    {u"Run", u"\r", u""},
  };
  for (const auto& [prompt, keys, shown] : edits) {
    EXPECT_EQ(Edit(prompt, keys), shown) << Console().Dump();
    EXPECT_EQ(std::exchange(driver_.changes, 0), 1) << ToAscii(prompt);
  }
  // In order: Fast on, Mode at Slow (1), Offset -127 as 0x81, and Address 0xFF0 with its low byte
  // first.
  EXPECT_THAT(ToBytes(Cached().first(5)), ElementsAre(1, 1, 0x81, 0xF0, 0x0F));
  EXPECT_EQ(LoadString(Cached().subspan(13, 12)), u"mark");
  // Three bytes of Order, then the date with its year 0x07CF (1999), month 1 and day 31, then the
  // alarm's 0, 20 and 30.
  EXPECT_THAT(ToBytes(Cached().subspan(37, 10)), ElementsAre(2, 3, 1, 0xCF, 0x07, 1, 31, 0, 20, 30));

  Focus(u"Mode");
  Type(u"\r");
  EXPECT_TRUE(Console().Shows(u"Quick"));
  Press(SCAN_UP);
  Type(u"\r");
  EXPECT_EQ(ValueOf(u"Mode"), u"[Quick]");
  Edit(u"Restore", u"\r");
  EXPECT_THAT(ToBytes(Cached().subspan(3, 2)), ElementsAre(0x20, 0)) << "the address has a default of that store";
}

TEST_F(TextBrowser, BadInputAndRefusalsChangeNothing) {
  StartOnControls();
  const Bytes before = ToBytes(Cached());
  // Each entry lies just outside what its question takes: Serial gets 2 to the power of 64, one
  // above the largest 64-bit number, Address gets 0xF where 0x10 is accepted, and Name and Secret
  // get a single character.
  const std::pair<const char16_t*, const char16_t*> outOfRange[] = {{u"Offset", u"300\r"},
                                                                    {u"Address", u"f\r"},
                                                                    {u"Serial", u"18446744073709551616\r"},
                                                                    {u"Name", u"\rx\r"},
                                                                    {u"Secret", u"\rx\r"}};
  for (const auto& [prompt, keys] : outOfRange) {
    Edit(prompt, keys);
    ExpectAndDismissBox(u"Invalid Input Range");
  }
  // The repeated password differs from the first, which brings another message than one of a wrong
  // length.
  Edit(u"Secret", u"\rabc\rabd\r");
  ExpectAndDismissBox(u"Invalid Password");
  Edit(u"Offset", u"5");
  Press(SCAN_ESC);
  EXPECT_EQ(driver_.changes, 0);
  // The digits go to the month, the first field of the date. There is no month 15, so the old date
  // stays, without a message box.
  EXPECT_EQ(Edit(u"Day", u"15\r"), u"[Wednesday 01/31/2024]");

  driver_.refuses = true;
  EXPECT_EQ(Edit(u"Mode", u"+"), u"[Normal]");
  EXPECT_EQ(Edit(u"Name", u"\rabc\r"), u"");
  // Covers the refused edits as well as the bad input, since the copy was taken before either.
  EXPECT_EQ(ToBytes(Cached()), before);
}

TEST_F(TextBrowser, APasswordGuardsItself) {
  StartOnControls();
  Edit(u"Secret", u"\rabc\rabc\r");
  const Bytes set = ToBytes(Cached());
  // The focus is still on Secret, where a password is now set, so the first box asks for the old
  // one.
  Type(u"\rabd\r");
  ExpectAndDismissBox(u"Invalid Password");
  EXPECT_EQ(ToBytes(Cached()), set);
  // After the right old password, an empty new one asks whether to clear it, and the clearing
  // leaves the twelve bytes at offset 25 zero.
  Type(u"\rabc\r\r");
  ExpectAndDismissBox(u"Clear Old Password. Continue?");
  EXPECT_NE(ToBytes(Cached()), set);
  EXPECT_TRUE(IsAllZero(Cached().subspan(25, 12)));
}

TEST_F(TextBrowser, ConditionsDecideWhereTheFocusMayGo) {
  StartOnControls();
  Focus(u"Today");
  // The focus passes over the grayed row, which is drawn but cannot be entered, and the hidden row
  // is not drawn at all. Turning Fast on makes both reachable.
  Press(SCAN_DOWN);
  EXPECT_EQ(Focused(), u"Run");
  EXPECT_TRUE(Console().Shows(u"Grayed"));
  EXPECT_FALSE(Console().Shows(u"Hidden"));
  Edit(u"Fast", u"+");
  Focus(u"Grayed");
  Focus(u"Hidden");

  // These are hex digits: 0xBAD is within the range, so the edit itself succeeds, and the
  // complaint comes on leaving the page. The browser stays on the tab with the focus on Address,
  // so the 20 can be typed straight in.
  Edit(u"Address", u"bad\r");
  Press(SCAN_RIGHT);
  ExpectAndDismissBox(u"That address is taken.");
  EXPECT_EQ(CurrentTab(), u"Controls");
  Type(u"20\r");

  Edit(u"Dialog", u"\r");
  // None of the three keys may close the dialog or bring up a question with a Yes.
  for (const uint16_t key : {SCAN_ESC, SCAN_RIGHT, SCAN_F10}) Press(key);
  EXPECT_TRUE(Console().Shows(u"There is no way out."));
  EXPECT_FALSE(Console().Shows(u"Yes"));
}

TEST_F(TextBrowser, TheClockGetsADayThatTheMonthHas) {
  fake::Runtime().time = {.Year = 2024, .Month = 2, .Day = 29};
  StartOnControls();
  // A year back from 29 February 2024 there is no such day, so it becomes 28 February 2023.
  EXPECT_EQ(Edit(u"Today", u"\t\t-"), u"[Tuesday 02/28/2023]");
  // The cursor is still on the year, so two tabs lead past the month to the day. One more than 28
  // wraps to 1, as February 2023 has no 29th.
  EXPECT_EQ(Edit(u"Today", u"\t\t+"), u"[Wednesday 02/01/2023]");
  Type(u"\r");
  // The clock moves on behind the browser's back, and the row has to follow it without a key.
  fake::Runtime().time.Day = 2;
  fake::RunFor(1000);
  EXPECT_EQ(ValueOf(u"Today"), u"[Thursday 02/02/2023]");
}

TEST_F(TextBrowser, HotKeysHelpRestoreAndSave) {
  StartOnControls();
  Press(SCAN_F1);
  ExpectAndDismissBox(u"Scroll the help");
  // Both keys bring Mode back to Normal, which is the stored value as well as the default.
  for (const auto& [key, question] :
       {std::pair(SCAN_F2, u"Load Previous Values?"), {SCAN_F5, u"Load Optimized Defaults?"}}) {
    Edit(u"Mode", u"+");
    Press(key);
    ExpectAndDismissBox(question);
    EXPECT_EQ(ValueOf(u"Mode"), u"[Normal]");
  }
  Type(u"+");
  // The edit has reached the cache alone; the stored byte turns from 2 (Normal) to 3 (Quick) when
  // F10 is confirmed.
  EXPECT_EQ(Stored()[1], 2);
  Press(SCAN_F10);
  Type(u"\r");
  EXPECT_EQ(fake::Finish(), fake::Outcome::Returned);
  EXPECT_EQ(Stored()[1], 3);
  EXPECT_TRUE(gEngine.resetRequired);
}

TEST_F(TextBrowser, TheExitTabAndThePointerLeaveWithoutSaving) {
  StartOnControls();
  Edit(u"Mode", u"+");
  // Row 21, column 70 lies on a line of the key legend, and clicking it has to act like the key it
  // names.
  ActionRecord click{.kind = ActionRecord::Kind::Pointer, .pointer = {21, 70, TextPointerCode::LeftClick}};
  const test::MessageBoxRecorder boxes;
  EXPECT_TRUE(TextApplication::Running()->HandleAction(click));
  EXPECT_EQ(Cached()[1], 2) << "the legend's line for the previous values";

  Edit(u"Mode", u"+");
  OpenTab(u"Exit");
  Focus(u"Discard Changes and Exit");
  Type(u"\r");
  EXPECT_EQ(fake::Finish(), fake::Outcome::Returned);
  EXPECT_EQ(Stored()[1], 2);
}

TEST_F(TextBrowser, ShowingTheLanguageRowKeepsTheLanguage) {
  // Written before Start, so that the browser opens in German. Drawing the language row must not
  // write another language to the variable.
  WriteVariable(u"PlatformLang", EFI_GLOBAL_VARIABLE, kStored, AsBytes("de-DE"));
  Start();
  for (int tab = 0; tab < 8 && !Console().Shows(u"Systemsprache"); ++tab) Press(SCAN_RIGHT);
  EXPECT_TRUE(Console().Shows(u"Systemsprache")) << Console().Dump();
  EXPECT_STREQ(AsAscii(ReadVariable(u"PlatformLang", EFI_GLOBAL_VARIABLE).value()).data(), "de-DE");
}

TEST_F(TextBrowser, FitsAConsoleOfEightyColumns) {
  // Set before Start, so that the first layout is already made for the smaller console.
  Console().SetModes({{80, 25}}, 0);
  Start();
  EXPECT_TRUE(Console().Row(21).ends_with(u"│ESC: Exit                │")) << Console().Dump();
  EXPECT_NE(Console().Row(23).find(u"Version"), String::npos);
}

TEST_F(TextBrowser, TheBoardsPatchSilencesDatesAndNumerics) {
  StartOnControls();
  // Reached before the patch, because Focus finds a row by its drawn prompt and the patch takes
  // Offset and Today off the screen. From here the test counts its steps: one Down leads to Offset
  // and six more to Day, where typed digits must have no effect.
  Focus(u"Mode");
  PatchTextDateTimeSlots();
  const Bytes before = ToBytes(Cached());
  Press(SCAN_DOWN);
  Type(u"5\r+");
  for (int row = 0; row < 6; ++row) Press(SCAN_DOWN);
  Type(u"05\r");
  EXPECT_EQ(ToBytes(Cached()), before);
  EXPECT_FALSE(Console().Shows(u"Offset") || Console().Shows(u"Today"));

  // Minus still works on the date and takes the day from 31 to 30; the alarm below still accepts
  // typed digits.
  Type(u"-");
  EXPECT_EQ(Cached()[43], 30) << "the day";
  EXPECT_EQ(Edit(u"Alarm", u"07\r"), u"[07:20:30]");
}

}  // namespace
}  // namespace orvo
