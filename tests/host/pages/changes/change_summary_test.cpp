// The summary before a save, and the log that the save leaves.
#include <gmock/gmock.h>

#include "base/nvram.h"
#include "board/common/formset_driver.h"
#include "engine/forms/date_time.h"
#include "engine/forms/presentation.h"
#include "engine/forms/question.h"
#include "engine/forms/question_index.h"
#include "generated/forms/processor_options.h"
#include "gui/theme/palette.h"
#include "pages/changes/change_log.h"
#include "pages/changes/setting_lines.h"
#include "tests/forms/sample_driver.h"
#include "tests/host/support/setup_session.h"

namespace orvo::test {
namespace {

// Some tests reach the variable directly, past ReadChangeLog and WriteChangeLog, and so pin down
// its layout: UTF-16 strings one after another, each with its terminator, the time first.
constexpr char16_t kLogName[] = u"BiosEventLog";
constexpr EFI_GUID kLogGuid = "4034591C-48EA-4CDC-864F-E7CB61CFD0F2"_guid;
constexpr StringView kNoChanges = u"You have not made any changes to the BIOS settings.";

TEST(ChangeSummary, LogsTheLatestSummaryOnce) {
  OpenSetup();
  Key(SCAN_F10);
  EXPECT_TRUE(Shows(kNoChanges));
  Escape();

  OpenTab(u"Boot");
  // Enter on the row that has the focus switches Fast Boot on.
  Enter();
  OpenForm({u"Boot Configuration"});
  FocusRow(u"POST Delay Time (seconds)");
  TypeText(u"12");  // Still in the box when F10 is pressed.
  // Cancel comes first, so the summary is built twice before the one save. The log must still hold
  // its lines once.
  for (const StringView button : {u"Cancel", u"Ok"}) {
    Key(SCAN_F10);
    EXPECT_TRUE(Shows(u"Fast Boot [Disabled]->[Enabled]"));
    SaveShot("summary");
    Click(button);
  }
  EXPECT_EQ(fake::Finish(), fake::Outcome::Reset);

  // The log is compared byte for byte, so a missing terminator or a repeated line would show.
  ByteWriter expected;
  expected.TerminatedString(u"[2030/01/02 03:04:05]")
      .TerminatedString(u"Fast Boot [Disabled]->[Enabled]")
      .TerminatedString(u"POST Delay Time (seconds) [5]->[12]");
  uint32_t attributes = 0;
  EXPECT_EQ(ReadVariable(kLogName, kLogGuid, &attributes), expected.Finish());
  EXPECT_EQ(attributes, kStored);
}

// The carriage return at the end commits the typed text. Without it the value would stay in the
// edit box.
void Fill(StringView prompt, StringView text) {
  FocusRow(prompt);
  TypeText(String(text) + u"\r");
}

TEST(ChangeSummary, ListsEachChangedTextOnceAndOnlyThatOfSettings) {
  PrepareBoard();
  // The driver is installed before setup opens, so that its form is there under Advanced.
  FormSetDriver processor(processor_options_forms::kForms);
  ASSERT_EQ(processor.Install(), EFI_SUCCESS);
  OpenSetup();
  OpenTab(u"Advanced");
  OpenForm({u"Processor Options"});
  Fill(u"Core Mask", u"1ab");
  // The number is 2^32 + 5. It wraps in 32 bits, and the summary shows 5.
  Fill(u"Counter", u"4294967301");
  ChooseOption(u"Mode", u"Quick");
  // Mode goes to Quick and back to Slow, so it ends without a change and must not be listed.
  ChooseOption(u"Mode", u"Slow");
  Fill(u"Level", u"5");
  // Both forms have a level that is set to 5, but the one in Tools is no setting and stays out of
  // the summary.
  for (const StringView form : {u"Levels", u"Tools"}) {
    OpenForm({form});
    Fill(form == u"Levels" ? u"Level" : u"Tool Level", u"5");
    Escape();
  }
  // The two Levels are told apart by their forms.
  EXPECT_THAT(BuildChangeSummary(),
              testing::ElementsAre(u"Core Mask [0]->[1ab]", u"Counter [0]->[5]", u"Processor Options\\Level [0]->[5]",
                                   u"Levels\\Level [0]->[5]"));
}

// Every driver's questions are listed, those without storage too, and a password only as changed. They are unsaved
// until they are dropped.
TEST(ChangeSummary, ListsTheQuestionsOfOtherDriversAndLeavingAsksUntilTheyAreDropped) {
  PrepareBoard();
  SampleDriver sample;
  ASSERT_EQ(sample.Install(), EFI_SUCCESS);
  OpenSetup();
  OpenTab(u"Advanced");
  OpenForm({u"Sample Device"});
  FocusRow(u"Fast");
  Enter();
  FocusRow(u"Loose");
  Enter();
  OpenForm({u"Kinds"});
  ChooseOption(u"Mode", u"Quick");
  // The search starts from the current page, so the Kinds form has to be open at this point.
  const SetupControl* secret =
      FindQuestion(gFormsPlace.currentPage, static_cast<uint16_t>(sample_forms::Question::WideSecret));
  ASSERT_TRUE(secret);
  // The password is written straight to the question, past its dialog. The summary may say that it
  // changed but must not show its text.
  WriteQuestionBytes(*secret, AsBytes(u"ab"));
  EXPECT_THAT(BuildChangeSummary(), testing::ElementsAre(u"Fast [Disabled]->[Enabled]", u"Loose [Disabled]->[Enabled]",
                                                         u"Mode [Normal]->[Quick]", u"Secret [Changed]"));

  EXPECT_TRUE(HasUnsavedChanges());

  Key(SCAN_F10);
  EXPECT_TRUE(Shows(u"Mode [Normal]->[Quick]"));
  SaveShot("summary_other_drivers");
  // Cancel keeps the changes pending. Only F2 with Ok drops them, after which the summary is
  // empty.
  Click(u"Cancel");
  Key(SCAN_F2);
  Click(u"Ok");
  EXPECT_TRUE(BuildChangeSummary().empty());
  EXPECT_FALSE(HasUnsavedChanges());
}

// A date or time in a store is a setting like any other; the clock and the wake-up alarm change at once, and neither
// their ticking nor their setting is a pending change.
TEST(ChangeSummary, ListsStoredDatesAndTimesAndNeverTheClock) {
  PrepareBoard();
  SampleDriver sample;
  ASSERT_EQ(sample.Install(), EFI_SUCCESS);
  OpenSetup();
  OpenTab(u"Advanced");
  OpenForm({u"Sample Device"});
  OpenForm({u"Kinds"});
  // The expectation does not stop the test on a null result, and the callers dereference what they
  // get.
  const auto question = [](sample_forms::Question id) {
    const SetupControl* control = FindQuestion(gFormsPlace.currentPage, static_cast<uint16_t>(id));
    EXPECT_TRUE(control);
    return control;
  };
  using enum sample_forms::Question;
  const EFI_TIME later{.Year = 2031, .Month = 7, .Day = 8, .Hour = 9, .Minute = 10, .Second = 11};
  // These two writes take effect at once, so nothing is left for a save.
  for (const auto id : {Today, WakeUp}) ASSERT_EQ(WriteDateTimeQuestion(*question(id), later), EFI_SUCCESS);
  // The clock moves on by half a minute, as it would while setup is open. Comparing it with an
  // earlier reading would report a change here.
  fake::Runtime().time.Second += 30;
  EXPECT_THAT(BuildChangeSummary(), testing::IsEmpty());
  EXPECT_FALSE(HasUnsavedChanges());

  // The same time goes to two questions that are kept in a store. Day takes its date, 07/08/2031
  // with the month first, and Alarm its time, 09:10:11.
  for (const auto id : {WideDay, WideAlarm}) ASSERT_EQ(WriteDateTimeQuestion(*question(id), later), EFI_SUCCESS);
  EXPECT_THAT(BuildChangeSummary(),
              testing::ElementsAre(u"Day [05/06/2023]->[07/08/2031]", u"Alarm [10:20:30]->[09:10:11]"));
  EXPECT_TRUE(HasUnsavedChanges());
}

TEST(ChangeSummary, ALostLogIsReportedAndTheSettingsAreSavedAllTheSame) {
  OpenSetup();
  // The settings are copied before the change, to compare with what is stored after the save.
  const Bytes before = ToBytes(AsBytes(StoredSettings()));
  OpenTab(u"Boot");
  Enter();
  Key(SCAN_F10);
  // The failure is armed after the summary is open, so it hits the first write of the save itself.
  // That write is the log, and the settings that follow must still get through.
  fake::Runtime().writeFaults.FailNth(1);
  Click(u"Ok");
  EXPECT_TRUE(Shows(u"These settings could not be saved:"));
  EXPECT_TRUE(Shows(u"BiosEventLog"));
  // Enter closes the report, and the save then ends in a reset as usual.
  Enter();
  EXPECT_EQ(fake::Finish(), fake::Outcome::Reset);
  EXPECT_EQ(ReadVariable(kLogName, kLogGuid), std::nullopt);
  EXPECT_NE(ToBytes(AsBytes(StoredSettings())), before) << "Fast Boot was not saved";
}

TEST(ChangeSummary, ASaveWithoutChangesLeavesTheLogThatLastModifiedShows) {
  // The log is in place before setup opens, as if an earlier session had left it.
  WriteChangeLog({u"[2029/12/31 23:59:59]", u"Hot Plug [Disabled]->[Enabled]"});
  OpenSetup();
  Click(u"Last Modified");
  EXPECT_TRUE(Shows(u"[2029/12/31 23:59:59]"));
  EXPECT_TRUE(Shows(u"Hot Plug"));
  Enter();

  Click(u"Boot");
  // Two Enters switch the setting on and off again, so there is nothing to save.
  TypeText(u"\r\r");
  Key(SCAN_F10);
  EXPECT_TRUE(Shows(kNoChanges));
  Enter();
  EXPECT_EQ(fake::Finish(), fake::Outcome::Reset);
  // The time and the one line are still there. An empty summary must not replace them.
  EXPECT_EQ(ReadChangeLog().size(), 2u);
}

// A long line at the end of a long log: it wraps, and no glyph of it runs under the thumb of the scroll bar.
TEST(ChangeLog, ALongLogScrollsAndItsLinesKeepClearOfTheScrollBar) {
  std::vector<String> log{u"[2029/12/31 23:59:59]"};
  // Ports A to T give 20 lines. With the time and the long line the log has 22, more than the list
  // shows at once.
  for (char16_t port = u'A'; port <= u'T'; ++port)
    log.push_back(u"Hot Plug Port " + String(1, port) + u" [Disabled]->[Enabled]");
  log.push_back(
      u"Onboard Network Controller Preboot Execution Environment Option ROM Launch Policy For Storage Devices "
      u"[Do not launch]->[UEFI only]");
  WriteChangeLog(log);
  OpenSetup();
  Click(u"Last Modified");
  // One step for each line is enough to reach the last one, wherever the focus starts.
  for (size_t row = 0; row < log.size(); ++row) Key(SCAN_DOWN);
  SaveShot("last-modified-end");

  const fake::GraphicsDevice& screen = fake::Graphics();
  // The top byte of the palette's colour is masked off, since the screen's pixels are compared
  // without it.
  constexpr uint32_t kAccent = palette::kAccent & 0xFFFFFF;
  constexpr uint32_t kThumb = 0xFFFFFF;
  constexpr uint32_t kRowLeft = 262;  // inside the list, left of the text
  // The marked line is found by its background, in a column that no glyph touches.
  std::vector<uint32_t> rows;
  for (uint32_t y = 0; y < screen.Height(); ++y) {
    if (screen.ColorAt(kRowLeft, y) == kAccent) rows.push_back(y);
  }
  // This has to come before the search for the thumb: all_of holds for an empty list, so without
  // marked rows any column would pass.
  ASSERT_GT(rows.size(), 30u) << "the last line is marked, on two lines";
  uint32_t thumb = kRowLeft;
  // The thumb is the first column to the right that is white in every marked row. A glyph is not
  // white over the whole height of two lines.
  while (thumb < screen.Width() &&
         !std::all_of(rows.begin(), rows.end(), [&](uint32_t y) { return screen.ColorAt(thumb, y) == kThumb; })) {
    ++thumb;
  }
  ASSERT_LT(thumb, screen.Width()) << "the scroll bar is shown";
  // The three columns left of the thumb must show nothing but the background of the marked line.
  for (uint32_t x = thumb - 3; x < thumb; ++x) {
    for (const uint32_t y : rows) ASSERT_EQ(screen.ColorAt(x, y), kAccent) << x << ", " << y;
  }
}

TEST(ChangeLog, ADamagedLogIsReadWithinItsSize) {
  EXPECT_TRUE(ReadChangeLog().empty());
  // Seven bytes: "a" with its terminator, "b" without one, and half a character. The "b" still
  // counts, and the half is dropped.
  WriteVariable(kLogName, kLogGuid, kStored, Bytes{'a', 0, 0, 0, 'b', 0, 'c'});
  EXPECT_EQ(ReadChangeLog(), (std::vector<String>{u"a", u"b"}));
  // 4000 zero bytes are 2000 empty strings, of which 255 are read.
  WriteVariable(kLogName, kLogGuid, kStored, Bytes(4000));
  EXPECT_EQ(ReadChangeLog().size(), 255u);
}

TEST(SettingsListing, HasTheVisibleSettingsOfTheBoard) {
  OpenSetup();
  const String listing = BuildSettingsListing();
  // The listing begins with a byte order mark, then the time, and ends its lines with CR and LF.
  EXPECT_TRUE(listing.starts_with(u"\xFEFF[2030/01/02 03:04:05]\r\n"));
  EXPECT_NE(listing.find(u"\r\nSATA Mode [AHCI]\r\n"), String::npos);
  EXPECT_EQ(listing.find(u"Boot Device Control"), String::npos) << "a hidden question";
  EXPECT_EQ(listing.find(u"System Language"), String::npos) << "a generated question";
}

}  // namespace
}  // namespace orvo::test
