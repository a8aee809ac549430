// The summary before a save, and the log that the save leaves.
#include <gmock/gmock.h>

#include "base/nvram.h"
#include "board/common/formset_driver.h"
#include "generated/forms/processor_options.h"
#include "pages/changes/change_log.h"
#include "pages/changes/setting_lines.h"
#include "tests/host/support/setup_session.h"

namespace orvo::test {
namespace {

constexpr char16_t kLogName[] = u"BiosEventLog";
constexpr EFI_GUID kLogGuid = "4034591C-48EA-4CDC-864F-E7CB61CFD0F2"_guid;
constexpr StringView kNoChanges = u"You have not made any changes to the BIOS settings.";

TEST(ChangeSummary, LogsTheLatestSummaryOnce) {
  OpenSetup();
  Key(SCAN_F10);
  EXPECT_TRUE(Shows(kNoChanges));
  Escape();

  OpenTab(u"Boot");
  Enter();
  OpenForm({u"Boot Configuration"});
  FocusRow(u"POST Delay Time (seconds)");
  TypeText(u"12");  // Still in the box when F10 is pressed.
  for (const StringView button : {u"Cancel", u"Ok"}) {
    Key(SCAN_F10);
    EXPECT_TRUE(Shows(u"Fast Boot [Disabled]->[Enabled]"));
    SaveShot("summary");
    Click(button);
  }
  EXPECT_EQ(fake::Finish(), fake::Outcome::Reset);

  ByteWriter expected;
  expected.TerminatedString(u"[2030/01/02 03:04:05]")
      .TerminatedString(u"Fast Boot [Disabled]->[Enabled]")
      .TerminatedString(u"POST Delay Time (seconds) [5]->[12]");
  uint32_t attributes = 0;
  EXPECT_EQ(ReadVariable(kLogName, kLogGuid, &attributes), expected.Finish());
  EXPECT_EQ(attributes, kStored);
}

void Fill(StringView prompt, StringView text) {
  FocusRow(prompt);
  TypeText(String(text) + u"\r");
}

TEST(ChangeSummary, ListsEachChangedTextOnceAndOnlyThatOfSettings) {
  PrepareBoard();
  FormSetDriver processor(processor_options_forms::kForms);
  ASSERT_EQ(processor.Install(), EFI_SUCCESS);
  OpenSetup();
  OpenTab(u"Advanced");
  OpenForm({u"Processor Options"});
  Fill(u"Core Mask", u"1ab");
  Fill(u"Counter", u"4294967301");
  ChooseOption(u"Mode", u"Quick");
  ChooseOption(u"Mode", u"Slow");
  Fill(u"Level", u"5");
  for (const StringView form : {u"Levels", u"Tools"}) {
    OpenForm({form});
    Fill(form == u"Levels" ? u"Level" : u"Tool Level", u"5");
    Escape();
  }
  EXPECT_THAT(BuildChangeSummary(),
              testing::ElementsAre(u"Core Mask [0]->[1ab]", u"Counter [0]->[5]", u"Level [0]->[5]"));
}

TEST(ChangeSummary, ALostLogIsReportedAndTheSettingsAreSavedAllTheSame) {
  OpenSetup();
  const Bytes before = ToBytes(AsBytes(StoredSettings()));
  OpenTab(u"Boot");
  Enter();
  Key(SCAN_F10);
  fake::Runtime().writeFaults.FailNth(1);
  Click(u"Ok");
  EXPECT_TRUE(Shows(u"These settings could not be saved:"));
  EXPECT_TRUE(Shows(u"BiosEventLog"));
  Enter();
  EXPECT_EQ(fake::Finish(), fake::Outcome::Reset);
  EXPECT_EQ(ReadVariable(kLogName, kLogGuid), std::nullopt);
  EXPECT_NE(ToBytes(AsBytes(StoredSettings())), before) << "Fast Boot was not saved";
}

TEST(ChangeSummary, ASaveWithoutChangesLeavesTheLogThatLastModifiedShows) {
  WriteChangeLog({u"[2029/12/31 23:59:59]", u"Hot Plug [Disabled]->[Enabled]"});
  OpenSetup();
  Click(u"Last Modified");
  EXPECT_TRUE(Shows(u"[2029/12/31 23:59:59]"));
  EXPECT_TRUE(Shows(u"Hot Plug"));
  Enter();

  Click(u"Boot");
  TypeText(u"\r\r");
  Key(SCAN_F10);
  EXPECT_TRUE(Shows(kNoChanges));
  Enter();
  EXPECT_EQ(fake::Finish(), fake::Outcome::Reset);
  EXPECT_EQ(ReadChangeLog().size(), 2u);
}

TEST(ChangeLog, ADamagedLogIsReadWithinItsSize) {
  EXPECT_TRUE(ReadChangeLog().empty());
  WriteVariable(kLogName, kLogGuid, kStored, Bytes{'a', 0, 0, 0, 'b', 0, 'c'});
  EXPECT_EQ(ReadChangeLog(), (std::vector<String>{u"a", u"b"}));
  WriteVariable(kLogName, kLogGuid, kStored, Bytes(4000));
  EXPECT_EQ(ReadChangeLog().size(), 255u);
}

TEST(SettingsListing, HasTheVisibleSettingsOfTheBoard) {
  OpenSetup();
  const String listing = BuildSettingsListing();
  EXPECT_TRUE(listing.starts_with(u"\xFEFF[2030/01/02 03:04:05]\r\n"));
  EXPECT_NE(listing.find(u"\r\nSATA Mode [AHCI]\r\n"), String::npos);
  EXPECT_EQ(listing.find(u"Boot Device Control"), String::npos) << "a hidden question";
  EXPECT_EQ(listing.find(u"System Language"), String::npos) << "a generated question";
}

}  // namespace
}  // namespace orvo::test
