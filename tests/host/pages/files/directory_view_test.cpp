#include "pages/files/directory_view.h"

#include <gmock/gmock.h>

#include "tests/fake/firmware.h"

namespace orvo {
namespace {

TEST(DirectoryViewTest, GoesDownAndUpButNotBeyondThePathLimit) {
  const String deep(170, u'd');
  const String tooDeep = deep + u"\\" + deep + u"\\abcd";
  fake::AddDrive(fake::DriveBus::Usb).files = {{u"\\" + tooDeep + u"\\x.cap", {}}, {u"\\x.cap", Bytes(1234)}};
  ASSERT_EQ(ScanVolumes(), EFI_SUCCESS);
  DirectoryView view(u".cap", u".CAP");
  ASSERT_TRUE(view.Open(u"fs0:\\"));
  const String stamp = u"01/02/2030 03:04     ";
  EXPECT_EQ(view.Lines(), (std::vector<String>{stamp + String(5, u'\u2007') + u"<DIR>        " + deep,
                                               stamp + String(6, u'\u2007') + u"1234        x.cap"}));
  EXPECT_FALSE(view.Enter({u".."}));
  EXPECT_FALSE(view.Enter({u"missing"}));

  ASSERT_TRUE(view.Enter({deep}) && view.Enter({deep}));
  const String longest = view.Path();
  EXPECT_FALSE(view.Enter({u"abcd"}));
  EXPECT_EQ(view.PathOf(u"ab"), longest + u"ab");
  EXPECT_EQ(view.PathOf(u"abc"), std::nullopt);

  ASSERT_TRUE(view.Enter({u".."}));
  EXPECT_EQ(view.Path(), u"fs0:\\" + deep + u"\\");
}

}  // namespace
}  // namespace orvo
