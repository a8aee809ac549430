// The favourites page and the favourites tab.
#include <gmock/gmock.h>

#include "base/nvram.h"
#include "pages/favourites/favourites_list.h"
#include "tests/host/support/setup_session.h"

namespace orvo::test {
namespace {

using ::testing::ElementsAre;

constexpr EFI_GUID kGuid = "4034591C-48EA-4CDC-864F-E7CB61CFD0F2"_guid;
constexpr uint16_t kMainForm = 10004;
constexpr uint16_t kBootForm = 10015;
constexpr uint16_t kSystemDate = 8;

// A variable that is not there reads as an empty list, so this cannot tell a deleted list from an
// empty one; a test that cares reads the variable itself.
std::vector<uint16_t> StoredList() { return LoadArray<uint16_t>(ReadVariable(u"MyFav", kGuid).value_or(Bytes())); }

// The list is flat, three numbers to an entry with the form last: {0, 0, kBootForm, 77, 0, 9}
// holds two. It is written before setup opens, as the page starts from what is stored.
void OpenWith(const std::vector<uint16_t>& list) {
  PrepareBoard();
  WriteVariable(u"MyFav", kGuid, kStored, ElementBytes(list));
  OpenSetup();
  Key(SCAN_F3);
}

// A failed ASSERT_EQ leaves only this helper; the checks after the call in the test still run.
void Save() {
  Escape();
  Key(SCAN_F10);
  Click(u"Ok");
  ASSERT_EQ(fake::Finish(), fake::Outcome::Reset);
}

TEST(Favourites, AQuestionIsAddedOnceAndStoredByItsPlace) {
  OpenSetup();
  EXPECT_EQ(FavouriteControls().size(), 16u) << "the board's forms have every default favourite";
  Key(SCAN_F3);
  Click(u"Delete All");
  Click(u"Main");
  Enter();
  Enter();
  Save();
  EXPECT_THAT(StoredList(), ElementsAre(kSystemDate, 0, kMainForm));
  // Delete All was used here too, but an entry added afterwards brings the flag to 0; it ends at 1
  // when the list is left empty, as in the test of Delete All below.
  EXPECT_EQ(ReadVariable(u"CheckFavDelAll", kGuid), Bytes{0});
}

TEST(Favourites, TheHelpAreaExplainsTheQuestionInFocus) {
  OpenSetup();
  Key(SCAN_F3);
  Click(u"Main");
  EXPECT_EQ(FocusedText(), u"System Date");
  EXPECT_TRUE(Shows(u"To set the date and time, select the clock at the top of the screen."));
  EXPECT_FALSE(Shows(u"How to operate index maptree"));
  SaveShot("favourites_help");
}

TEST(Favourites, DeleteAllAlsoDropsTheEntriesThatMatchNothing) {
  // Entry 0 on kBootForm has a control; 77 on form 9 matches none and is left off the page.
  OpenWith({0, 0, kBootForm, 77, 0, 9});
  EXPECT_EQ(FavouriteControls().size(), 1u);
  Click(u"Delete All");
  Save();
  EXPECT_EQ(ReadVariable(u"MyFav", kGuid), std::nullopt);
  EXPECT_EQ(ReadVariable(u"CheckFavDelAll", kGuid), Bytes{1});
}

TEST(Favourites, DeletedDefaultsStayAwayUntilRecovered) {
  PrepareBoard();
  WriteVariable(u"CheckFavDelAll", kGuid, kStoredPrivately, Bytes{1});
  OpenSetup();
  Key(SCAN_F3);
  EXPECT_FALSE(Shows(u"Memory Profile"));
  Click(u"Recover Default");
  EXPECT_TRUE(Shows(u"Memory Profile"));
}

TEST(Favourites, ALostChoiceAboutTheDefaultsIsReported) {
  OpenSetup();
  Key(SCAN_F3);
  for (const StringView button : {u"Delete All", u"Recover Default"}) {
    // Armed anew in each pass, since only the first write after this call fails.
    fake::Runtime().writeFaults.FailNth(1);
    Click(button);
    EXPECT_TRUE(Shows(u"These settings could not be saved:")) << ToAscii(button);
    EXPECT_TRUE(Shows(u"CheckFavDelAll"));
    Enter();
  }
  EXPECT_EQ(ReadVariable(u"CheckFavDelAll", kGuid), std::nullopt);
  EXPECT_TRUE(Shows(u"Memory Profile")) << "the defaults are back";
}

TEST(Favourites, RemovingAnEntryMovesTheFocusAndKeepsUnknownEntries) {
  // Entry 77 matches nothing. Of the boot form's entries, removing 1 moves the focus on to 2, and
  // removing 2, the last, moves it back to 0, Fast Boot.
  OpenWith({77, 0, 9, 0, 0, kBootForm, 1, 0, kBootForm, 2, 0, kBootForm});
  Click(u"Boot Configuration");
  Key(SCAN_DELETE);
  EXPECT_EQ(FocusedText(), u"Compatibility Support Module");
  Key(SCAN_DELETE);
  EXPECT_EQ(FocusedText(), u"Fast Boot");
  Save();
  EXPECT_THAT(StoredList(), ElementsAre(77, 0, 9, 0, 0, kBootForm));
}

TEST(Favourites, TabReachesEveryArea) {
  OpenWith({0, 0, kBootForm});
  std::vector<Ascii> reached;
  for (int presses = 0; presses < 12; ++presses) {
    Tab();
    reached.push_back(ToAscii(FocusedText()));
  }
  EXPECT_THAT(reached, ::testing::IsSupersetOf({"Fast Boot", "Exit (ESC)", "Main", "System Date"}));
}

TEST(Favourites, F4GoesToTheQuestionAndTheTabEditsIt) {
  constexpr uint16_t kSataForm = 10037;
  OpenWith({0, 0, kSataForm});
  Click(u"SATA Mode");
  Key(SCAN_F4);
  EXPECT_TRUE(Shows(u"Hot Plug"));
  EXPECT_EQ(FocusedText(), u"AHCI");

  OpenTab(u"Favorites");
  ChooseOption(u"SATA Mode", u"RAID");
  EXPECT_EQ(RowValue(u"SATA Mode"), u"RAID");
  // Hot Plug stands on the question's own form, so its absence shows that the value was changed on
  // the favourites tab.
  EXPECT_FALSE(Shows(u"Hot Plug"));
}

}  // namespace
}  // namespace orvo::test
