// The boot flow from power-on: the wait, the hot keys, the flows and the order of the attempts.
#include <zlib.h>

#include "base/event.h"
#include "engine/board/boot_handlers.h"
#include "engine/boot/boot_menu.h"
#include "tests/host/engine/boot/boot_fixture.h"
#include "uefi/board/boot_status.h"
#include "uefi/board/post_key_state.h"

namespace orvo::test {
namespace {

using fake::Outcome;
using BootFlow = BootTest;

void StoreKeyOption(const char16_t* name, uint16_t option, uint16_t scanCode, uint32_t crcError = 0) {
  constexpr uint32_t kOneKeyWithControl = 1u << 30 | 1 << 9;
  const Bytes variable = *ReadVariable(BootOptionVariableName(option).c_str(), EFI_GLOBAL_VARIABLE);
  ByteWriter key;
  key.U32(kOneKeyWithControl)
      .U32(crc32(0, variable.data(), variable.size()) ^ crcError)
      .U16(option)
      .U16(scanCode)
      .U16(0);
  WriteVariable(name, EFI_GLOBAL_VARIABLE, kStored, key.View());
}

TEST_F(BootFlow, WaitsTenSecondsByDefaultAndThenStartsTheFirstOption) {
  StoreBootOption(1, {kLoadOptionActive, u"Loader", DevicePath().AppendFile(u"a.efi"), {}, {1, 2, 3}});
  PowerOn();
  ASSERT_TRUE(RunUntilSetup());

  EXPECT_NEAR(fake::NowMicroseconds() / 1e6, 10.25, 0.25);
  EXPECT_EQ(ReadVariable(u"Timeout", EFI_GLOBAL_VARIABLE), (Bytes{10, 0}));
  EXPECT_THAT(Images().numbers, ElementsAre(1));
  EXPECT_THAT(Images().lastLoadOptions, ElementsAre(1, 2, 3));
  EXPECT_FALSE(ReadVariable(u"BootCurrent", EFI_GLOBAL_VARIABLE));
  EXPECT_TRUE(Reported(1, 0x03051001));
  const std::vector<EFI_GUID> stages{stage::kBeforeBootFlowRow, stage::kBeforeTimeout,
                                     stage::kAfterTimeout,      stage::kBeforeStartImage,
                                     stage::kAfterBootAttempt,  stage::kAfterFirstBootAttempt};
  EXPECT_EQ(AnnouncedStages(stages), stages);
}

TEST_F(BootFlow, AnEndlessWaitEndsOnlyWithAHotKey) {
  SetTimeout(0xFFFF);
  AddOptions({1});
  PowerOn();
  fake::RunFor(30'000);
  fake::Press(SCAN_F3);
  EXPECT_THAT(Images().numbers, IsEmpty());

  fake::Keyboard().waiting.push_back(fake::ScanKey(SCAN_DELETE));
  ASSERT_TRUE(RunUntilStarted(1));
  EXPECT_EQ(visits, 1);
  EXPECT_THAT(AnnouncedStages({stage::kAfterSetup, stage::kBeforeStartImage}),
              ElementsAre(stage::kAfterSetup, stage::kBeforeStartImage));
}

TEST_F(BootFlow, BootNextGoesFirstAndIsGoneByThen) {
  SetTimeout(0);
  AddOptions({1, 2});
  WriteVariable(u"BootNext", EFI_GLOBAL_VARIABLE, kStored, Bytes{2, 0});
  Images().whileRunning = [] { EXPECT_FALSE(ReadVariable(u"BootNext", EFI_GLOBAL_VARIABLE)); };
  PowerOn();
  ASSERT_TRUE(RunUntilSetup());
  EXPECT_THAT(Images().numbers, ElementsAre(2, 1, 2));
}

TEST_F(BootFlow, FailuresAreReportedAndTheNextOptionIsTried) {
  SetTimeout(0);
  AddOptions({2, 3, 1});
  AddBootOption(1, 0);
  StoreBootOption(2, {kLoadOptionActive, u"Gone", DevicePath().AppendFile(u"missing")});
  WriteVariable(u"BootNext", EFI_GLOBAL_VARIABLE, kStored, Bytes{1, 0, 0, 0});
  Images().result = EFI_LOAD_ERROR;
  PowerOn();
  ASSERT_TRUE(RunUntilSetup());

  EXPECT_THAT(Images().numbers, ElementsAre(3));
  EXPECT_TRUE(ReportedError(0x03051002));
  EXPECT_TRUE(ReportedError(0x03051003));
  EXPECT_TRUE(ReadVariable(u"BootNext", EFI_GLOBAL_VARIABLE)) << "one of the wrong size is left alone";
}

TEST_F(BootFlow, CandidatesEndAtTheFirstEntryThatCannotBoot) {
  SetTimeout(0);
  AddOptions({1, 2});
  inSetup = [] { WriteOrder(kBootOrderName, {2, 9, 1}); };
  PowerOn({fake::ScanKey(SCAN_F2)});
  ASSERT_TRUE(fake::RunUntil([] { return visits >= 2; }));
  EXPECT_THAT(Images().numbers, testing::Each(2));
  EXPECT_EQ(AnnouncedStages({stage::kBeforeSetup}).size(), 2u) << "the steps before setup run once in a boot";
}

TEST_F(BootFlow, AHotKeyStartsItsOptionOnlyWithTheRightCrc) {
  AddOptions({1, 2, 3});
  StoreKeyOption(u"Key0001", 2, SCAN_F3, 1);
  StoreKeyOption(u"Key0002", 3, SCAN_F2);
  WriteVariable(u"Key0003", EFI_GLOBAL_VARIABLE, kStored, Bytes{0, 0, 0, 0xC0, 0, 0, 0, 0, 1, 0});
  PowerOn();
  fake::Press(SCAN_F3, EFI_LEFT_CONTROL_PRESSED);
  fake::Keyboard().waiting.push_back(fake::ScanKey(SCAN_F2, EFI_LEFT_CONTROL_PRESSED));
  ASSERT_TRUE(RunUntilStarted(2));
  EXPECT_THAT(Images().numbers, ElementsAre(3, 1));
  EXPECT_EQ(visits, 0);
}

TEST_F(BootFlow, AnUnsupportedHotKeyOptionDoesNotForbidBooting) {
  SetTimeout(1);
  AddOptions({1, 2});
  StoreKeyOption(u"Key0001", 2, SCAN_F2);
  Images().result = EFI_UNSUPPORTED;
  PowerOn({fake::ScanKey(SCAN_F2, EFI_LEFT_CONTROL_PRESSED)});
  ASSERT_TRUE(RunUntilStarted(2));
  EXPECT_THAT(Images().numbers, ElementsAre(2, 1));
}

TEST_F(BootFlow, TheBootMenuTriesTheChoiceAndThenTheOtherEnabledItems) {
  AddOptions({7, 5, 6, 4});
  AddBootOption(1, 0);
  inSetup = [] {
    ASSERT_EQ(gEngine.state, EngineState::BootMenu);
    gPostRequests.setupRequested = false;
    BuildBootMenuItems();
    BootMenu().chosenBootMenuItem = 2;
    MarkBbsPopup();
    HaltMachine();
  };
  PowerOn({fake::ScanKey(SCAN_F8)});
  ASSERT_EQ(fake::Finish(), Outcome::Halted);
  EXPECT_EQ(BootMenu().items.at(2).name, u"Option 6");
  EXPECT_THAT(Images().numbers, ElementsAre(6, 7, 5, 4));
  EXPECT_EQ(ReadVariableAs<uint32_t>(u"BbsPopupCalled", "B540A530-6978-4DA7-91CB-7207D764D262"_guid), 0x55AA55AAu);
}

TEST_F(BootFlow, TheOperatingSystemCanAskForSetup) {
  AddOptions({1});
  WriteVariable(u"OsIndications", EFI_GLOBAL_VARIABLE, kStored, AsBytes(uint64_t{1}));
  PowerOn();
  ASSERT_TRUE(fake::RunUntil([] { return visits > 0; }, 2000));
  EXPECT_THAT(Images().numbers, IsEmpty());
  EXPECT_EQ(ReadBootFlow(), BootFlowId::BootToSetup);
  EXPECT_NE(SetupStartPage(), 0u);
}

TEST_F(BootFlow, TheRetryFlowSaysThatNothingBootsAndOffersSetup) {
  WriteBootFlow(BootFlowId::RetryWithoutSetup);
  PowerOn();
  ASSERT_TRUE(fake::RunUntil([] { return fake::Console().Shows(u"No option to boot to."); }, 2000));
  fake::Press(SCAN_F8);
  EXPECT_EQ(visits, 0);
  fake::Keyboard().waiting.push_back(fake::ScanKey(SCAN_DELETE));
  EXPECT_TRUE(RunUntilSetup());
}

TEST_F(BootFlow, AFlowThatForbidsBootingStaysInSetup) {
  SetTimeout(0);
  AddOptions({1});
  WriteVariable(u"TPMBootFlow", "B6460A49-0AC1-484F-AE58-F16EB239DB3D"_guid, kThisBootOnly, AsBytes(uint32_t{1}));
  PowerOn();
  fake::RunFor(5000);
  EXPECT_EQ(visits, 0);
  fake::Keyboard().waiting.push_back(fake::ScanKey(SCAN_DELETE));
  EXPECT_TRUE(fake::RunUntil([] { return visits == 3; }));
  EXPECT_THAT(Images().numbers, IsEmpty());
}

TEST_F(BootFlow, ANestedCallOnlyRunsSetup) {
  SetTimeout(0);
  AddOptions({1});
  WriteBootFlow(BootFlowId::BoardImage);
  Images().whileRunning = [] {
    EXPECT_EQ(RunBootFlow(), EFI_SUCCESS);
    HaltMachine();
  };
  PowerOn();
  ASSERT_EQ(fake::Finish(), Outcome::Halted);
  EXPECT_EQ(visits, 1);
  EXPECT_EQ(BootFlowNesting(), 1u);
  EXPECT_EQ(ReadBootFlow(), BootFlowId::BoardImage);
}

TEST_F(BootFlow, TheBoardsStatusScreenCanLeadIntoSetup) {
  AddOptions({1});
  constexpr EFI_GUID kCmosGuid = "C89DC9C7-5105-472C-A743-B1621E142B41"_guid;
  WriteVariable(u"CMOSfailflag", kCmosGuid, kStored, Bytes{7, 1});
  static BootStatusProtocol status{.ShowStatus = [](uint8_t*) EFIAPI { return BootStatusProtocol::kEnterSetup; },
                                   .CollectStatus = []() EFIAPI { Locate<BootStatusProtocol>()->errorPending = 1; }};
  static BootStatusValidatorProtocol validator{[](BootStatusProtocol*) EFIAPI { return EFI_SUCCESS; }};
  InstallOnNewHandle(status);
  InstallOnNewHandle(validator);
  PowerOn();
  ASSERT_TRUE(RunUntilSetup());
  EXPECT_THAT(Images().numbers, IsEmpty());
  EXPECT_EQ(ReadVariable(u"CMOSfailflag", kCmosGuid), (Bytes{7, 0}));
}

TEST_F(BootFlow, OtherDriversCanPollTheHotKeys) {
  StartDriver();
  fake::ConnectConsoles();
  auto* keys = Locate<PostKeyStateProtocol>();
  uint8_t setup = 1;
  uint32_t flow = 1;
  keys->StopPostHotKeyPolling();
  EXPECT_EQ(keys->GetPostKeyState(&setup, &flow), EFI_NOT_READY);
  fake::Keyboard().waiting.push_back(fake::ScanKey(SCAN_F8));
  EXPECT_EQ(keys->GetPostKeyState(&setup, &flow), EFI_SUCCESS);
  EXPECT_EQ(setup, 0);
  EXPECT_EQ(flow, 6u);
}

class SingleBoot : public BootTest {
 protected:
  SingleBoot() {
    boots = 0;
    AddOptions({2, 1});
    AddBootOption(3);
    WriteBootFlow(BootFlowId::SingleBoot);
    static SingleBootProtocol protocol{[]() EFIAPI {
      ++boots;
      return EFI_TIMEOUT;
    }};
    InstallOnNewHandle(protocol);
  }

  static inline int boots;
};

TEST_F(SingleBoot, TriesTheFirstOptionWithoutAWaitAndReturns) {
  PowerOn();
  ASSERT_EQ(fake::Finish(2000), Outcome::Returned);
  EXPECT_EQ(result, EFI_TIMEOUT);
  EXPECT_EQ(boots, 1);
  EXPECT_EQ(BootOptions().entries.size(), 1u);
  EXPECT_THAT(ReadOrder(kBootOrderName), ElementsAre(2, 1));
  EXPECT_EQ(ReadBootFlow(), BootFlowId::Normal);
}

TEST_F(SingleBoot, IsAbandonedForAHotKey) {
  PowerOn({fake::ScanKey(SCAN_DELETE)});
  ASSERT_EQ(fake::Finish(), Outcome::Returned);
  EXPECT_EQ(result, EFI_UNSUPPORTED);
  EXPECT_EQ(boots, 0);
}

TEST_F(SingleBoot, LeavesBootNextForTheFullFlow) {
  WriteVariable(u"BootNext", EFI_GLOBAL_VARIABLE, kStored, Bytes{3, 0});
  PowerOn();
  ASSERT_EQ(fake::Finish(), Outcome::Returned);
  EXPECT_EQ(boots, 0);
  EXPECT_TRUE(ReadVariable(u"BootNext", EFI_GLOBAL_VARIABLE));
}

TEST_F(SingleBoot, FallsBackToRemovableMediaAndThenGivesSetupAllTheOptions) {
  AddBootOption(2, 0);
  fake::AddDrive(fake::DriveBus::Usb);
  PowerOn();
  ASSERT_TRUE(RunUntilSetup());
  EXPECT_GT(boots, 0);
  EXPECT_THAT(AnnouncedStages({stage::kBeforeShellFallback}), testing::SizeIs(1));
  EXPECT_EQ(BootOptions().entries.size(), 3u);
}

}  // namespace
}  // namespace orvo::test
