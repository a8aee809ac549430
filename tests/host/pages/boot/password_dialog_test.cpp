// Setting, changing and clearing the setup passwords and a drive's in the graphical setup.
#include "engine/passwords/passwords.h"
#include "engine/variables/cache.h"
#include "gui/theme/palette.h"
#include "tests/fake/secure_drive.h"
#include "tests/host/support/setup_session.h"

namespace orvo::test {
namespace {

// Enter leads from field to field, and Tab from the fields to Ok.
void Fill(std::initializer_list<StringView> texts) {
  for (const StringView text : texts) {
    TypeText(text);
    Enter();
  }
  Enter();
}

void OpenDialog(StringView prompt) {
  FocusRow(prompt);
  Enter();
}

Bytes AdministratorField() {
  const Bytes passwords = GetCachedVariable(VariableIndex::Passwords);
  return ToBytes(ByteSpan(passwords).subspan(offsetof(PasswordVariable, administratorPassword), 40));
}

// PBKDF2-HMAC-SHA-256 of "ABC" in UTF-16, with the default salt and 1000 rounds, worked out by another implementation.
const Bytes kAbcKey = {0xEC, 0xD7, 0x12, 0x63, 0xE2, 0xCC, 0xC3, 0x8B, 0x4F, 0xAE, 0x4B, 0x7B, 0xED, 0xDD,
                       0xC3, 0xC6, 0x1B, 0x6F, 0xD8, 0x45, 0xB6, 0x71, 0xBA, 0xAE, 0x70, 0xD2, 0x5F, 0x97,
                       0xA9, 0xEB, 0x31, 0x58, 0x4E, 0x9D, 0xEB, 0x07, 0x49, 0x81, 0x08, 0xAC};

TEST(PasswordDialog, APasswordIsSetChangedAndCleared) {
  OpenSetup();
  OpenForm({u"Security"});
  OpenDialog(u"Set Administrator Password");
  EXPECT_FALSE(Shows(u"Enter Current Password"));
  Fill({u"abc", u"abd"});
  EXPECT_TRUE(Shows(u"Invalid Password"));
  Click(u"Ok");
  Fill({u"", u""});
  EXPECT_TRUE(Shows(u"Invalid Password")) << "too short";
  Click(u"Ok");
  Fill({u"\babx\bc", u"ABC"});
  EXPECT_EQ(AdministratorField(), kAbcKey);
  EXPECT_EQ(RowValue(u"Administrator Password"), u"Installed");

  OpenDialog(u"Set Administrator Password");
  Fill({u"", u"new", u"new"});
  EXPECT_TRUE(Shows(u"Invalid Password")) << "the current one is needed";
  Click(u"Ok");
  Fill({u"abd", u"new", u"new"});
  EXPECT_TRUE(Shows(u"Invalid Current Password. Retry?"));
  Click(u"Ok");
  Fill({u"abc", u"new", u"new"});
  EXPECT_EQ(AdministratorField(), EncodePassword(u"NEW", 40));
  EXPECT_NE(AdministratorField(), kAbcKey);

  OpenDialog(u"Set Administrator Password");
  Fill({u"new", u"", u""});
  EXPECT_TRUE(Shows(u"Clear Old Password. Continue?"));
  Click(u"Cancel");
  EXPECT_TRUE(GetPasswordState().administratorSet);
  Fill({u"new", u"", u""});
  Click(u"Ok");
  EXPECT_FALSE(GetPasswordState().administratorSet);
}

// The rows of the dialog's band, down the left edge of the screen: first and one past the last.
std::pair<int, int> BandRows() {
  std::pair<int, int> rows{-1, -1};
  for (uint32_t y = 0; y < fake::Graphics().Height(); ++y) {
    if (fake::Graphics().ColorAt(1, y) != (palette::kPanel & 0xFFFFFF)) continue;
    if (rows.first < 0) rows.first = static_cast<int>(y);
    rows.second = static_cast<int>(y) + 1;
  }
  return rows;
}

// The band is as high as the fields that the question asks for, with them close under the title and all inside it.
TEST(PasswordDialog, HoldsJustTheFieldsItAsksFor) {
  OpenSetup();
  OpenForm({u"Security"});
  std::vector<int> heights;
  for (const std::initializer_list<StringView> fields : {std::initializer_list<StringView>{u"abc", u"abc"}, {u"abc"}}) {
    OpenDialog(u"Set Administrator Password");
    SaveShot(heights.empty() ? "password-new" : "password-change");
    const auto [top, bottom] = BandRows();
    heights.push_back(bottom - top);
    int title = 0;
    int firstLabel = bottom;
    for (const ScreenText& text : VisibleTexts()) {
      SCOPED_TRACE(ToAscii(text.text));
      EXPECT_GE(text.bounds.top, top);
      EXPECT_LE(text.bounds.bottom, bottom);
      if (text.text == u"Enter Password") title = text.bounds.bottom;
      if (text.text.ends_with(u"Password") && text.text != u"Enter Password") {
        firstLabel = std::min(firstLabel, text.bounds.top);
      }
    }
    EXPECT_LT(firstLabel - title, 60) << "no empty row under the title";
    if (fields.size() == 1) Escape();
    if (fields.size() == 2) Fill(fields);
  }
  EXPECT_EQ(heights[1] - heights[0], 40) << "one row more for the current password";
}

// The error box is smaller than the dialog; what it leaves of the dialog is hidden, not shown cut off around it.
TEST(PasswordDialog, AnErrorHidesTheDialogBehindIt) {
  OpenSetup();
  OpenForm({u"Security"});
  OpenDialog(u"Set Administrator Password");
  const auto [top, bottom] = BandRows();
  const uint32_t page = fake::Graphics().ColorAt(1, top - 2);
  Fill({u"abc", u"abd"});
  ASSERT_TRUE(Shows(u"Invalid Password"));
  SaveShot("password-error");
  const auto [errorTop, errorBottom] = BandRows();
  ASSERT_GT(errorTop, top + 2);
  EXPECT_EQ(fake::Graphics().ColorAt(1, top + 2), page);
  EXPECT_EQ(fake::Graphics().ColorAt(1, bottom - 3), page);
  Click(u"Ok");
  EXPECT_TRUE(Shows(u"Create New Password")) << "the dialog is back in front";
  EXPECT_EQ(BandRows(), std::pair(top, bottom));
}

TEST(PasswordDialog, AFieldThatBeginsWithZeroStillCountsAndEscapeDropsWhatWasTyped) {
  OpenSetup();
  SetVariableNumber(VariableIndex::Passwords, 1, 2);
  OpenForm({u"Security"});
  OpenDialog(u"Set User Password");
  EXPECT_TRUE(Shows(u"Enter Current Password"));
  TypeText(u"abc");
  SaveShot("password_dialog");
  Escape();
  EXPECT_EQ(FocusedText(), u"Set User Password");
  Enter();
  EXPECT_FALSE(Shows(u"*"));
}

TEST(PasswordDialog, ADrivesPasswordGoesToTheDriveAloneAndARefusalIsShown) {
  fake::SecureDrive drive(HddSecurityProtocol::BusKind::NamedByPort, 0, "");
  OpenSetup();
  OpenForm({u"Security", u"P0:Model X"});
  OpenDialog(u"Set User Password");
  Fill({u"abc", u"abc"});
  EXPECT_EQ(drive.user, "ABC");
  EXPECT_TRUE(IsAllZero(std::span<const uint8_t>(GetCachedVariable(VariableIndex::DriveSecurity)).subspan(18)));

  drive.frozen = true;
  OpenDialog(u"Set User Password");
  Fill({u"abc", u"new", u"new"});
  EXPECT_TRUE(Shows(u"The drive did not accept the change."));

  drive.frozen = false;
  Click(u"Ok");
  Fill({u"abc", u"", u""});
  EXPECT_EQ(drive.user, "");
}

}  // namespace
}  // namespace orvo::test
