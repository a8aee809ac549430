// Setting, changing and clearing the setup passwords and a drive's in the graphical setup.
#include "engine/passwords/passwords.h"
#include "engine/variables/cache.h"
#include "generated/settings.h"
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

uint16_t AdministratorUnit(size_t position) { return *GetVariableNumber(VariableIndex::Passwords, 40 + 2 * position); }

TEST(PasswordDialog, APasswordIsSetChangedAndCleared) {
  constexpr uint16_t kM = settings::kPasswordMultiplier;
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
  EXPECT_EQ(AdministratorUnit(0), u'A' ^ kM);
  EXPECT_EQ(AdministratorUnit(2), uint16_t(u'C' ^ 3 * kM));
  EXPECT_EQ(AdministratorUnit(3), uint16_t(4 * kM));
  EXPECT_EQ(RowValue(u"Administrator Password"), u"Installed");

  OpenDialog(u"Set Administrator Password");
  Fill({u"", u"new", u"new"});
  EXPECT_TRUE(Shows(u"Invalid Password")) << "the current one is needed";
  Click(u"Ok");
  Fill({u"abd", u"new", u"new"});
  EXPECT_TRUE(Shows(u"Invalid Current Password. Retry?"));
  Click(u"Ok");
  Fill({u"abc", u"new", u"new"});
  EXPECT_EQ(AdministratorUnit(0), u'N' ^ kM);

  OpenDialog(u"Set Administrator Password");
  Fill({u"new", u"", u""});
  EXPECT_TRUE(Shows(u"Clear Old Password. Continue?"));
  Click(u"Cancel");
  EXPECT_TRUE(GetPasswordState().administratorSet);
  Fill({u"new", u"", u""});
  Click(u"Ok");
  EXPECT_FALSE(GetPasswordState().administratorSet);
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
