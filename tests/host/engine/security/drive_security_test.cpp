// Locked drives at POST.
#include "engine/security/drive_security.h"

#include "engine/strings/hii_strings.h"
#include "tests/fake/secure_drive.h"
#include "tests/host/engine/boot/boot_fixture.h"
#include "uefi/board/ide_sec_dev.h"

namespace orvo::test {
namespace {

using Kind = HddSecurityProtocol::BusKind;

class DriveSecurity : public BootTest {
 protected:
  DriveSecurity() { AddOptions({1}); }

  static bool Shows(StringView text) { return fake::Console().Shows(text); }
  // The second Enter acknowledges the error.
  static void AnswerWrongly(int times) {
    while (times--) fake::Type(u"no\r\r");
  }

  fake::SecureDrive drive{Kind::NamedByPort, 2, "ABC", "MASTER"};
};

TEST_F(DriveSecurity, ADriveIsUnlockedThenFrozenAndItsPasswordForgotten) {
  fake::SecureDrive open{Kind{3}, 3, ""};
  Images().whileRunning = [&] {
    EXPECT_TRUE(drive.frozen && open.frozen);
    EXPECT_TRUE(IsAllZero(AsBytes((*drive.driveRecords)->password)));
  };
  PowerOn();
  fake::RunUntilIdle();
  EXPECT_TRUE(Shows(u"P2:Model X") && Shows(u"Enter User password:") && Shows(u"Press ESC To Enter Master Password"));
  fake::Type(u"abc\r");
  EXPECT_FALSE(drive.locked || Shows(u"P2:Model X"));
  EXPECT_TRUE(IsInstalled(kHddSecuritySettledMarker) && IsInstalled(kHddPasswordsCheckedMarker));
  EXPECT_EQ(ReadRecord<IdeSecDev>()->driveCount, 2);
  EXPECT_EQ(GetHiiString(OwnStrings(), UpdateIdeSecDevVariable(1)), u"HDD1:Model X");
  EXPECT_EQ(UpdateIdeSecDevVariable(2), 0);
  EXPECT_TRUE(RunUntilStarted(1));
}

TEST_F(DriveSecurity, FiveWrongAnswersLeaveItLockedAndTheBootGoesOn) {
  PowerOn();
  AnswerWrongly(3);
  EXPECT_TRUE(Shows(u"Enter Master password:"));
  AnswerWrongly(1);
  fake::Type(u"no\r");
  EXPECT_TRUE(Shows(u"Invalid Password. HDD is Locked"));
  EXPECT_TRUE(ReportedError(0x03051004));
  fake::Type(u"\r");
  EXPECT_TRUE(RunUntilStarted(1));
  EXPECT_TRUE(drive.locked);
}

TEST_F(DriveSecurity, EscapeGivesTheMasterAllFiveTriesAndTheFifthCounts) {
  PowerOn();
  fake::Press(SCAN_ESC);
  AnswerWrongly(4);
  fake::Type(u"master\r");
  EXPECT_FALSE(drive.locked || Shows(u"HDD is Locked") || ReportedError(0x03051004));
}

TEST_F(DriveSecurity, AnExhaustedDriveAsksForAPowerCycle) {
  drive.failures = 5;
  PowerOn();
  fake::RunUntilIdle();
  EXPECT_TRUE(Shows(u"Power-off the system and then power it on to unlock the drive"));
}

TEST_F(DriveSecurity, FreezingIsRepeatedUntilEveryDriveIsFrozen) {
  fake::SecureDrive open{Kind::NamedByModel, 3, ""};
  FreezeDrives();
  drive.locked = false;
  FreezeDrives();
  EXPECT_TRUE(drive.frozen && open.frozen);
}

}  // namespace
}  // namespace orvo::test
