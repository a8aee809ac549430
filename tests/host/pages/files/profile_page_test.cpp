/*
 * Runs the profile page inside a setup session with fake drives, and plays the board's part
 * through a callback. Launch opens the setup and starts the page; keys, clicks and typed names
 * then lead it to Exchange, which hands out or takes in the bytes held in the global board. The
 * tests judge the result by the texts on the screen, the files on the stick and the status the
 * page returns. The fixture resets the board for a new test, so verdicts and bytes are set only
 * after that.
 */
#include "pages/profiles/profile_page.h"

#include "pages/model/navigation.h"
#include "tests/host/support/setup_session.h"

namespace orvo::test {
namespace {

// Global because Exchange is a plain function without a context argument. launchStatus stays empty
// for as long as the page is open.
struct Board {
  Bytes profile = {1, 2, 3};
  ProfileResult verdict = ProfileResult::Ok;
  Bytes loaded;
  std::optional<EFI_STATUS> launchStatus;
} board;

// On a save the page gets a pointer into board.profile, which the board keeps owning. An empty
// profile leaves size and buffer untouched though the verdict is still Ok, and the page must take
// that for a failure.
ProfileResult EFIAPI Exchange(ProfileMode mode, size_t* size, void** buffer) {
  if (mode == ProfileMode::Load) {
    board.loaded = ToBytes(BytesAt(*buffer, *size));
  } else if (!board.profile.empty()) {
    *size = board.profile.size();
    *buffer = board.profile.data();
  }
  return board.verdict;
}

class ProfilePageTest : public testing::Test {
 protected:
  ProfilePageTest() { board = {}; }

  static void Launch() {
    OpenSetup();
    RunInsideSetup([] { board.launchStatus = LaunchProfilePage(Exchange); });
  }

  // With a Ctrl key held, F2 writes the settings as text to a _setting.txt file instead of the
  // profile.
  static void SaveAs(StringView name, uint32_t modifiers = 0) {
    Key(SCAN_F2, modifiers);
    TypeText(name);
    Click(u"Ok");
  }

  // Members are initialised in this order, so the SATA disk is added first and the stick becomes
  // fs1.
  fake::Drive& disk_ = fake::AddDrive(fake::DriveBus::Sata);
  fake::Drive& stick_ = fake::AddDrive(fake::DriveBus::Usb);
};

TEST_F(ProfilePageTest, SavesOverALongerFileAndListsTheSettingsAlsoAfterACapture) {
  // A hundred old bytes against a profile of three: the comparison below fails if any of the old
  // tail is left.
  stick_.files[u"\\oc1.CMO"] = Bytes(100, 9);
  Launch();
  EXPECT_TRUE(Shows(u"File Path: fs1:\\"));
  SaveShot("profiles");
  Key(SCAN_F12);
  Enter();
  Enter();
  ASSERT_TRUE(IsShown(PageId::OcProfile));

  SaveAs(u"oc1");
  EXPECT_TRUE(Shows(u"BIOS settings saved: fs1:\\oc1.CMO"));
  EXPECT_EQ(stick_.files[u"\\oc1.CMO"], board.profile);
  Enter();
  SaveAs(u"oc1", EFI_RIGHT_CONTROL_PRESSED);
  const String listing = LoadString(stick_.files[u"\\oc1_setting.txt"]);
  EXPECT_TRUE(listing.starts_with(u"\uFEFF[2030/01/02 03:04:05]\r\n"));
  EXPECT_NE(listing.find(u"\r\nFast Boot ["), String::npos);
  Enter();
  SaveAs(u"");
  // The capture, oc1.CMO and oc1_setting.txt; the empty name adds no fourth file.
  EXPECT_EQ(stick_.files.size(), 3u);

  Escape();
  Click(u"No");
  EXPECT_FALSE(board.launchStatus);
  Click(u"Exit");
  EXPECT_TRUE(Shows(u"Do you want to exit O.C. Profile?"));
  Click(u"Yes");
  EXPECT_EQ(board.launchStatus, EFI_SUCCESS);
  EXPECT_TRUE(IsShown(PageId::Advanced));
}

// The platform's FAT driver refuses these in a long name; the box says so and never takes them.
TEST_F(ProfilePageTest, CharactersThatFatRefusesAreKeptOutOfANameAsTheyAreTyped) {
  Launch();
  Key(SCAN_F2);
  EXPECT_TRUE(Shows(u"A file name cannot hold these characters: \\/:*?\"<>|"));
  TypeText(u"a\\b/c:d*e?f\"g<h>i|j.k");
  Click(u"Ok");
  EXPECT_TRUE(Shows(u"BIOS settings saved: fs1:\\abcdefghij.k.CMO"));
  EXPECT_EQ(stick_.files[u"\\abcdefghij.k.CMO"], board.profile);
}

TEST_F(ProfilePageTest, TellsWhatTheBoardMadeOfAProfile) {
  const std::pair<ProfileResult, StringView> cases[] = {
      {ProfileResult::Ok, u"BIOS settings loaded successfully!"},
      {ProfileResult::Damaged, u"O.C. Profile failed to load the profile. \n(File has been damaged)"},
      {ProfileResult::WrongPlatform, u"(File is not for this platform)"},
      {ProfileResult::WrongProcessor, u"(File is not for this CPU family)"},
      {static_cast<ProfileResult>(7), u"O.C. Profile failed to load the profile."},
  };
  Bytes& file = stick_.files[u"\\a.cmo"] = {4, 5, 6, 7};
  Launch();
  for (const auto& [verdict, message] : cases) {
    board.verdict = verdict;
    Enter();
    Click(u"Yes");
    EXPECT_TRUE(Shows(message));
    // Emptied after the comparison, so that a pass in which the page never calls Exchange cannot
    // succeed on the bytes of the pass before.
    EXPECT_EQ(std::exchange(board.loaded, {}), file);
    Enter();
  }
  file.clear();
  Enter();
  Click(u"Yes");
  EXPECT_TRUE(Shows(u"O.C. Profile failed to read the profile."));
}

TEST_F(ProfilePageTest, AFailedSaveIsReportedAndCostsNoFile) {
  const std::map<String, Bytes> before = stick_.files = {{u"\\old.CMO", {9}}};
  const auto expectFailure = [&](StringView name, uint32_t modifiers, StringView message) {
    SaveAs(name, modifiers);
    EXPECT_TRUE(Shows(message));
    EXPECT_EQ(stick_.files, before);
    Enter();
  };
  Launch();
  // One byte less than the profile needs. The old file must survive this, so its content may not
  // be lost before the new one is known to fit.
  stick_.capacity = 2;
  expectFailure(u"old", 0, u"USB flash drive is out of resources.");
  expectFailure(u"new", EFI_LEFT_CONTROL_PRESSED, u"USB flash drive is out of resources.");
  stick_.capacity = kMiB;
  stick_.rootNames = 1;  // A full root folder refuses the name, with room to spare.
  expectFailure(u"new", 0, u"USB flash drive is out of resources.");
  stick_.rootNames.reset();
  stick_.readOnly = true;
  expectFailure(u"old", 0, u"USB flash drive is write-protected.");
  expectFailure(u"new", EFI_LEFT_CONTROL_PRESSED, u"USB flash drive is write-protected.");
  stick_.readOnly = false;
  board.profile.clear();
  expectFailure(u"old", 0, u"O.C. Profile failed to save the profile.");
}

TEST_F(ProfilePageTest, AStickPulledWhileBrowsedIsReportedAndFoundAgainWhenPutBack) {
  stick_.files = {{u"\\d\\a.CMO", {1}}, {u"\\d\\b.CMO", {2}}};
  Launch();
  // The listing breaks off after a.CMO has been read; the page must drop it and go back to the
  // root, not show half a folder.
  stick_.listedEntries = 3;  // Pulled after ".", ".." and a.CMO.
  Enter();
  EXPECT_TRUE(Shows(u"The USB flash drive has been removed, or no longer answers."));
  Enter();
  EXPECT_TRUE(Shows(u"File Path: fs1:\\"));
  EXPECT_FALSE(Shows(u"a.CMO"));

  fake::Unplug(stick_);
  Enter();
  EXPECT_TRUE(Shows(u"The USB flash drive has been removed, or no longer answers."));
  Enter();
  EXPECT_FALSE(Shows(u"fs1:\\"));
  fake::AddDrive(fake::DriveBus::Usb).files = {{u"\\c.CMO", {3}}};
  for (int pass = 0; pass < 3; ++pass) Settle();  // The page looks for drives every second.
  Click(u"fs1:\\ DRIVE");
  EXPECT_TRUE(Shows(u"File Path: fs1:\\"));
  EXPECT_TRUE(Shows(u"c.CMO"));
}

TEST_F(ProfilePageTest, ADeepFolderKeepsItsVolumeAndTheEndOfItsPathOnItsLine) {
  // The path is too long for its line, so the middle gives way to dots: the volume stays in front,
  // and at least the last 40 letters of the inner folder at the end.
  const String folder(120, u'a'), deeper(100, u'b');
  stick_.files = {{u"\\" + folder + u"\\" + deeper + u"\\x.CMO", {1}}};
  Launch();
  Enter();
  Key(SCAN_DOWN);
  Enter();
  const std::vector<ScreenText> texts = VisibleTexts();
  const auto path = std::find_if(texts.begin(), texts.end(),
                                 [](const ScreenText& shown) { return shown.text.starts_with(u"File Path: "); });
  ASSERT_NE(path, texts.end());
  EXPECT_TRUE(path->text.starts_with(u"File Path: fs1:\\...b"));
  EXPECT_TRUE(path->text.ends_with(String(40, u'b') + u"\\"));
  EXPECT_TRUE(Shows(u"x.CMO"));
}

TEST_F(ProfilePageTest, NeedsAUsbDrive) {
  fake::Unplug(stick_);
  Launch();
  EXPECT_TRUE(Shows(u"Unable to launch O.C. Profile"));
  Enter();
  EXPECT_EQ(board.launchStatus, EFI_LOAD_ERROR);
}

}  // namespace
}  // namespace orvo::test
