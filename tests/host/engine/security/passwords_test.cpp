// The password prompts at POST and before setup.
#include "engine/passwords/passwords.h"

#include "generated/settings.h"
#include "tests/fake/legacy_bios.h"
#include "tests/host/engine/boot/boot_fixture.h"
#include "uefi/board/board_services.h"
#include "uefi/board/popup_provider.h"

namespace orvo::test {
namespace {

class Passwords : public BootTest {
 protected:
  Passwords() { AddOptions({1}); }

  // How the field was written: by this version, by an earlier one (worked out without the driver), or by another tool.
  enum class Form { Derived, Earlier, Plain };

  static void Store(StringView user, StringView administrator, Form form = Form::Derived) {
    ByteWriter variable;
    for (const StringView text : {user, administrator}) {
      if (form == Form::Derived) {
        variable.Append(EncodePassword(text, 40));
        continue;
      }
      const uint16_t multiplier = form == Form::Earlier ? settings::kPasswordMultiplier : 0;
      for (size_t k = 1; k <= 20; ++k)
        variable.U16(text.empty() ? 0 : (k <= text.size() ? text[k - 1] : 0) ^ k * multiplier);
    }
    WriteVariable(PasswordVariable::kName, PasswordVariable::kGuid, kStored, variable.U8(0).View());
  }
  static std::optional<uint8_t> SystemAccess() {
    return ReadVariableAs<uint8_t>(u"SystemAccess", "E770BB69-BCB4-4D04-9E97-23FF9456FEAC"_guid);
  }
  static bool Shows(StringView text) { return fake::Console().Shows(text); }
  static void Answer(StringView text) {
    fake::RunUntilIdle();
    fake::Type(text);
    fake::Keyboard().waiting.push_back(fake::CharacterKey(u'\r'));
    fake::RunFor(200);
  }
};

TEST_F(Passwords, TheUserMayBootButNeverEntersSetup) {
  Store(u"USER", u"ADMIN");
  fake::LegacyBios();
  PowerOn({fake::ScanKey(SCAN_DELETE)});
  fake::Type(u"usr\ber");
  EXPECT_TRUE(Shows(u"Enter Password") && Shows(u"****") && !Shows(u"*****"));
  Answer(u"");
  EXPECT_FALSE(Shows(u"Enter Password"));
  EXPECT_EQ(SystemAccess(), 1);

  ASSERT_TRUE(fake::RunUntil([] { return !fake::LegacyBios().boots.empty(); }));
  EXPECT_EQ(visits, 0);
  EXPECT_FALSE(fake::LegacyBios().boots[0].option);
  EXPECT_THAT(AnnouncedStages({stage::kUserPasswordAccepted, stage::kAdministratorPasswordAccepted}),
              ElementsAre(stage::kUserPasswordAccepted));
}

TEST_F(Passwords, TheAdministratorIsAskedOnlyOnceAndAnEarlierVersionsFieldStillOpens) {
  Store(u"USER", u"ABCDEFGHIJ0123456789", Form::Earlier);
  PowerOn({fake::ScanKey(SCAN_DELETE)});
  Answer(u"abcdefghij0123456789 and what does not fit");
  EXPECT_TRUE(RunUntilSetup());
  EXPECT_EQ(SystemAccess(), 0);
}

TEST_F(Passwords, ALoneUserPasswordGivesFullAccessEvenWhenStoredPlainly) {
  Store(u"USER", u"", Form::Plain);
  PowerOn();
  Answer(u"");
  EXPECT_TRUE(Shows(u"Invalid Password")) << "an empty text does not match the empty field";
  Answer(u"");
  Answer(u"user");
  EXPECT_EQ(GetAccessLevel(), AccessLevel::Administrator);
}

TEST_F(Passwords, ALoneAdministratorPasswordGuardsOnlySetup) {
  Store(u"", u"ADMIN");
  SetTimeout(0);
  PowerOn();
  ASSERT_TRUE(fake::RunUntil([] { return Shows(u"Enter Password"); }));
  EXPECT_THAT(Images().numbers, ElementsAre(1));
  EXPECT_EQ(visits, 0);
  Answer(u"admin");
  EXPECT_EQ(visits, 1);
}

TEST_F(Passwords, ThreeWrongAnswersHaltTheMachineButEscapeCostsNone) {
  Store(u"USER", u"ADMIN");
  PowerOn();
  for (int attempt = 0; attempt < 2; ++attempt) {
    fake::Type(u"use");
    fake::Press(SCAN_ESC);
    Answer(u"r");
    EXPECT_TRUE(Shows(u"Invalid Password"));
    Answer(u"");
    EXPECT_FALSE(Shows(u"Invalid Password"));
  }
  Answer(u"users");
  EXPECT_EQ(fake::Finish(), fake::Outcome::Halted);
  EXPECT_TRUE(Shows(u"Invalid Password"));
  EXPECT_TRUE(ReportedError(0x03051001));
  const std::vector<EFI_GUID> stages{stage::kPasswordPromptBegins, stage::kPasswordFailed, stage::kPasswordPromptEnds};
  EXPECT_EQ(AnnouncedStages(stages), stages);
  EXPECT_THAT(Images().numbers, IsEmpty());
}

TEST_F(Passwords, ThePromptWorksWithoutTheKeyCodeProtocol) {
  Store(u"", u"ADMIN");
  StartDriver();
  fake::ConnectConsoles();
  Uninstall(gST->ConsoleInHandle, fake::Keyboard().keyCodes);
  fake::Start(CheckSetupPassword);
  Answer(u"admin");
  EXPECT_EQ(fake::Finish(), fake::Outcome::Returned);
}

TEST_F(Passwords, TheBoardCanWaiveTheCheckButNotForASingleBoot) {
  Store(u"USER", u"");
  PasswordGateProtocol gate{.skipCheck = 1};
  InstallOnNewHandle(gate);
  WriteBootFlow(BootFlowId::SingleBoot);
  PowerOn();
  ASSERT_EQ(fake::Finish(), fake::Outcome::Returned);
  EXPECT_EQ(result, EFI_UNSUPPORTED);
  EXPECT_EQ(GetAccessLevel(), AccessLevel::Unchecked);
}

TEST_F(Passwords, AProvidersRefusalHaltsTheMachine) {
  Store(u"USER", u"");
  PopupProviderProtocol provider{
      .Attach = [](EFI_HANDLE, EFI_SYSTEM_TABLE*) EFIAPI { return EFI_SUCCESS; },
      .ShareEngineItem = [](SharedEngineItem, bool, void*, void*) EFIAPI { return EFI_SUCCESS; },
      .CheckPassword = [](PasswordCheckKind, size_t*, size_t) EFIAPI { return 0u; }};
  InstallOnNewHandle(provider);
  PowerOn();
  EXPECT_EQ(fake::Finish(), fake::Outcome::Halted);
  EXPECT_FALSE(Shows(u"Enter Password"));
}

}  // namespace
}  // namespace orvo::test
