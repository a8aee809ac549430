// The driver's entry, its hooks and its wait for the consoles.
#include <gmock/gmock.h>

#include "base/protocols.h"
#include "base/state_reset.h"
#include "engine/engine.h"
#include "engine/front_end.h"
#include "engine/hooks/hooks.h"
#include "engine/input/setup_action.h"
#include "engine/setup_data/blob.h"
#include "engine/startup/hii_protocols.h"
#include "engine/startup/popup_provider.h"
#include "tests/fake/firmware.h"
#include "tests/host/support/driver.h"
#include "uefi/board/boot_logo.h"
#include "uefi/form_browser.h"

namespace orvo::test {
namespace {

TEST(DriverEntry, InstallsItsProtocolsOnOneHandleInPlaceOfAnotherFormBrowser) {
  EFI_FORM_BROWSER2_PROTOCOL foreign = {};
  InstallOnNewHandle(foreign);
  fake::AddFirmwareSection(kDriverFile, EFI_SECTION_FREEFORM_SUBTYPE_GUID, AsBytes(kDriverFile));
  StartDriver();

  const std::vector<EFI_HANDLE> own = {gEngine.handle};
  EXPECT_EQ(HandlesWith<SetupEngineProtocol>(), own);
  EXPECT_EQ(HandlesWith<EFI_FORM_BROWSER2_PROTOCOL>(), own);
  EXPECT_EQ(HandlesWith<BootLogoProtocol>(), own);
  const auto slots = LoadArray<uintptr_t>(AsBytes(*Locate<SetupEngineProtocol>()));
  EXPECT_THAT(slots, testing::Not(testing::Contains(0)));
}

void ExpectEntryToFailCleanly(EFI_STATUS expected) {
  const size_t handles = EveryHandle().size();
  const size_t events = fake::OpenEventCount();
  EXPECT_EQ(ImageMain(), expected);
  EXPECT_EQ(EveryHandle().size(), handles);
  EXPECT_EQ(fake::OpenEventCount(), events);
  size_t size = 0;
  EXPECT_EQ(gHii.database->ListPackageLists(gHii.database, EFI_HII_PACKAGE_STRINGS, nullptr, &size, nullptr),
            EFI_NOT_FOUND);
}

TEST(DriverEntry, WithoutSetupDataLeavesNothingInstalled) {
  LoadDriverImage();
  ExpectEntryToFailCleanly(EFI_NOT_FOUND);
}

TEST(DriverEntry, WithTruncatedSetupDataLeavesNothingInstalled) {
  LoadDriverImage();
  const Bytes blob = fake::ReadHostFile("generated/setup_data.bin");
  AddSetupDataSection(ByteSpan(blob).first(blob.size() - 1));
  ExpectEntryToFailCleanly(EFI_VOLUME_CORRUPTED);
}

int gPostScreenStarts = 0;

TEST(DriverEntry, StartsThePostScreenOnceWhenTheLastConsoleArrives) {
  StartDriver();
  gPostScreenStarts = 0;
  FrontEnd counting = gFrontEnd;
  counting.text.initPostScreen = [] { ++gPostScreenStarts; };
  counting.text.completeConsoleStartup = counting.text.locateGraphicsOutput = [] {};
  const FrontEndTakeover frontEnd(counting);
  EFI_GRAPHICS_OUTPUT_PROTOCOL standIn = {};
  InstallOnNewHandle(standIn);
  fake::ConsoleControl();
  fake::Keyboard();
  fake::Console();
  EXPECT_EQ(gPostScreenStarts, 0);

  fake::Graphics();
  EXPECT_EQ(gPostScreenStarts, 1);
  EXPECT_EQ(gEngine.graphicsOutput, &fake::Graphics().protocol);
  EXPECT_EQ(gST->ConsoleInHandle, fake::Keyboard().handle);

  fake::Pointer();
  InstallOnNewHandle(fake::Console().protocol);
  EXPECT_EQ(gPostScreenStarts, 1);
}

TEST(DriverEntry, SeesConsolesThatCameFirst) {
  fake::ConnectConsoles();
  StartDriver();
  EXPECT_EQ(gEngine.state, EngineState::TextPostScreen);
}

TEST(PopupProvider, IsGivenTheAddressesOfTheEngineState) {
  static EngineState* state = nullptr;
  static Ascii lastLanguage;
  StartDriver();
  EXPECT_EQ(BindExternalPopupProtocol(), nullptr);

  PopupProviderProtocol provider = {};
  provider.Attach = [](EFI_HANDLE, EFI_SYSTEM_TABLE*) EFIAPI { return EFI_SUCCESS; };
  provider.ShareEngineItem = [](SharedEngineItem item, bool, void* first, void* second) EFIAPI {
    if (item == SharedEngineItem::State) state = static_cast<EngineState*>(second);
    if (item == SharedEngineItem::Languages) {
      lastLanguage = (*static_cast<SharedLanguage**>(first))[*static_cast<size_t*>(second) - 1].code;
    }
    return EFI_SUCCESS;
  };
  InstallOnNewHandle(provider);
  EXPECT_EQ(BindExternalPopupProtocol(), &provider);
  EXPECT_EQ(state, &gEngine.state);
  EXPECT_EQ(lastLanguage, "ko-KR");
}

// A recorder takes over the message box alone, and each box comes back as it was: also one that was null, and also when
// recorders nest.
TEST(PostDialogsTakeover, KeepsTheBoxesLeftNullAndGivesBackEachAsItWas) {
  const auto slots = [] { return LoadArray<uintptr_t>(AsBytes(gEngine.protocol)); };
  {
    const MessageBoxRecorder unwired;
    EXPECT_EQ(ShowEngineMessageBox(u"Title", u"Body"), kFirstButton);
    EXPECT_EQ(unwired.shown.size(), 1u);
  }
  EXPECT_TRUE(AreDefault(gEngine.protocol));

  StartDriver();
  const std::vector<uintptr_t> wired = slots();
  {
    MessageBoxRecorder outer;
    std::vector<uintptr_t> others = slots();
    constexpr size_t kMessageBox = offsetof(SetupEngineProtocol, PostMessageBox) / sizeof(uintptr_t);
    EXPECT_NE(others[kMessageBox], wired[kMessageBox]);
    others[kMessageBox] = wired[kMessageBox];
    EXPECT_EQ(others, wired);
    {
      const MessageBoxRecorder inner;
      ShowEngineMessageBox(u"Inner", u"");
      EXPECT_EQ(inner.shown.size(), 1u);
    }
    outer.answers = {kSecondButton};
    EXPECT_EQ(ShowEngineMessageBox(u"Outer", u""), kSecondButton);
    ASSERT_EQ(outer.shown.size(), 1u);
    EXPECT_EQ(outer.shown[0].title, u"Outer");
  }
  EXPECT_EQ(slots(), wired);
}

Ascii gCalls;

TEST(Hooks, ARowReplacesTheDefaultEvenWhenItIsEmpty) {
  gCalls.clear();
  InstallHookTable({{kHookAfterSave, [] { gCalls += "a"; }, [] { gCalls += "b"; }}, {kHookReserved27}});
  for (Hook<> hook : {kHookAfterSave, kHookReserved27, kHookAfterDiscard}) CallHook(hook, [] { gCalls += "-"; });
  EXPECT_EQ(gCalls, "ab-");
}

TEST(Hooks, EveryHandlerRunsOnItsOwnCopyAndResultsAreCombined) {
  const auto spoil = [](KeyEvent key) { return static_cast<SetupAction>(key.scanCode = 9); };
  const auto echo = [](KeyEvent key) { return static_cast<SetupAction>(key.scanCode); };
  const auto entered = [] { return true; };
  const auto notAsked = [] { return (gCalls = "ran").empty(); };
  gCalls.clear();
  InstallHookTable({{kHookMapKey, spoil, echo}, {kHookCheckBootPassword, entered, notAsked}});

  EXPECT_EQ(CallHook(kHookMapKey, nullptr, KeyEvent{.scanCode = 2}), SetupAction::Right);
  EXPECT_TRUE(RunBootPasswordHook(nullptr));
  EXPECT_EQ(gCalls, "ran");
}

}  // namespace
}  // namespace orvo::test
