/*
 * Checks how a directory view lists a fake USB drive, moves through its folders and tells a
 * listener that it is reading. Files are put on the drive first, ScanVolumes then makes it
 * reachable as fs0, and Open has to succeed before Enter or PathOf has a folder to work from. A
 * refused move leaves its reason in Failure and the path as it was.
 */
#include "pages/files/directory_view.h"

#include <gmock/gmock.h>

#include "base/format.h"
#include "tests/fake/firmware.h"

namespace orvo {
namespace {

TEST(DirectoryViewTest, GoesDownAndUpButNotBeyondThePathLimits) {
  const String deep(120, u'd');
  const String deeper(20, u'e');  // 263 units from the root, beyond what FAT takes
  fake::AddDrive(fake::DriveBus::Usb).files = {{u"\\" + deep + u"\\" + deep + u"\\" + deeper + u"\\x.cap", {}},
                                               {u"\\x.cap", Bytes(1234)}};
  ASSERT_EQ(ScanVolumes(), EFI_SUCCESS);
  DirectoryView view(u".cap", u".CAP");
  ASSERT_TRUE(view.Open(u"fs0:\\"));
  const String stamp = u"01/02/2030 03:04     ";
  // The size column is ten wide, filled from the left with figure spaces: 5 and the 5 of <DIR>, or
  // 6 and the 4 digits of 1234.
  EXPECT_EQ(view.Lines(), (std::vector<String>{stamp + String(5, u'\u2007') + u"<DIR>        " + deep,
                                               stamp + String(6, u'\u2007') + u"1234        x.cap"}));
  EXPECT_FALSE(view.Enter({u".."}));
  EXPECT_FALSE(view.Enter({u"missing"}));
  EXPECT_EQ(view.Failure(), EFI_NOT_FOUND);

  ASSERT_TRUE(view.Enter({deep}) && view.Enter({deep}));
  const String longest = view.Path();
  EXPECT_FALSE(view.Enter({deeper}));
  EXPECT_EQ(view.Failure(), EFI_BAD_BUFFER_SIZE);
  EXPECT_EQ(view.Path(), longest);
  // The volume's root is 5 units and the two folders with their backslashes are 242, so the path
  // is 247 long; the name takes exactly what the limit leaves, and one unit more gives no path.
  const String longestName(DirectoryView::kMaxPathLength - longest.size(), u'n');
  EXPECT_EQ(view.PathOf(longestName), longest + longestName);
  EXPECT_EQ(view.PathOf(longestName + u"n"), std::nullopt);

  ASSERT_TRUE(view.Enter({u".."}));
  EXPECT_EQ(view.Path(), u"fs0:\\" + deep + u"\\");
}

TEST(DirectoryViewTest, TellsTheBusySignWhenReadingBeginsGoesOnAndEnds) {
  using Reading = DirectoryView::Reading;
  fake::Drive& drive = fake::AddDrive(fake::DriveBus::Usb);
  for (int number = 0; number < 40; ++number) drive.files[Format(u"\\f%02d.cap", number)] = {};
  ASSERT_EQ(ScanVolumes(), EFI_SUCCESS);
  DirectoryView view(u".cap", u".CAP");
  std::vector<Reading> steps;
  view.SetBusySign([&](Reading step) { steps.push_back(step); });
  ASSERT_TRUE(view.Open(u"fs0:\\"));
  EXPECT_EQ(view.Entries().size(), 40u);
  EXPECT_THAT(steps,
              testing::ElementsAre(Reading::Begins, Reading::GoesOn, Reading::GoesOn, Reading::GoesOn, Reading::Ends));
  steps.clear();
  EXPECT_FALSE(view.Open(u"fs0:\\none\\"));
  // A folder that cannot be opened still reports its end, or the sign would stay up.
  EXPECT_THAT(steps, testing::ElementsAre(Reading::Begins, Reading::Ends));
}

}  // namespace
}  // namespace orvo
