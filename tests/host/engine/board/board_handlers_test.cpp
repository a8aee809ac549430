// This board's hook handlers, against stand-ins for the other firmware that they call.
#include "base/image/bmp.h"
#include "engine/hooks/hooks.h"
#include "engine/strings/hii_strings.h"
#include "engine/variables/cache.h"
#include "tests/host/engine/boot/boot_fixture.h"
#include "uefi/board/board_item_control.h"
#include "uefi/board/board_services.h"
#include "uefi/board/default_variables.h"
#include "uefi/board/oem_setup.h"
#include "uefi/board/setup_variable.h"

namespace orvo::test {
namespace {

using testing::HasSubstr;
using testing::SizeIs;

class BoardHandlers : public BootTest {
 protected:
  BoardHandlers() { StartDriver(); }
};

TEST_F(BoardHandlers, TheFirstSaveDecidesAboutTheLegacyBios) {
  const struct {
    CsmLaunch setting;
    bool secureBoot;
    bool forced;
    CsmLaunch launch;
  } kCases[] = {
      {CsmLaunch::Disabled, false, false, CsmLaunch::Disabled},
      {CsmLaunch::Auto, true, false, CsmLaunch::Disabled},
      {CsmLaunch::Auto, false, false, CsmLaunch::Enabled},
      {CsmLaunch::Auto, true, true, CsmLaunch::Enabled},
  };
  StoreRecord(SetupSettings{.csmLaunch = CsmLaunch::Disabled});
  for (const auto& [setting, secureBoot, forced, launch] : kCases) {
    WriteVariable(kDefaultBootOrderName, kDefaultBootOrderGuid, kStored, Bytes{1, 0});
    if (forced) WriteVariable(u"ForceCsmEnable", SetupSettings::kGuid, kStored, Bytes{0});
    CacheVariable(u"SecureBootSetup", "7B59104A-C00D-4158-87FF-F04D6396A915"_guid, Bytes{secureBoot});
    const SetupSettings& setup = CacheRecord(SetupSettings{.csmSetting = setting});
    CallHook(kHookSetupStart);
    AnnounceStage(stage::kBeforeSave);
    EXPECT_EQ(setup.csmLaunch, launch);
    EXPECT_EQ(setup.videoOptionRom, setting == CsmLaunch::Auto ? OptionRomPolicy::Uefi : OptionRomPolicy::None);
    EXPECT_EQ(ReadVariable(kDefaultBootOrderName, kDefaultBootOrderGuid).has_value(), launch == CsmLaunch::Disabled);
  }

  const MutableByteSpan shortSetup = CacheVariable(SetupSettings::kName, SetupSettings::kGuid, Bytes(434));
  CallHook(kHookSetupStart);
  AnnounceStage(stage::kBeforeSave);
  EXPECT_TRUE(IsAllZero(shortSetup));
}

TEST_F(BoardHandlers, TablesAreCopiedLowAndClearedForALegacyBoot) {
  static std::vector<size_t> sizes;
  LegacyRegionCopyProtocol region{.Copy = [](const void* data, size_t, size_t size, uint64_t* address) EFIAPI {
    sizes.push_back(ToBytes(BytesAt(data, size)).size());
    if (address) *address = 0xF0000;
    return EFI_SUCCESS;
  }};
  InstallOnNewHandle(region);
  Bytes oldPointer(20);
  constexpr EFI_GUID kAcpi1 = "EB9D2D30-2D88-11D3-9A16-0090273FC14D"_guid;
  gBS->InstallConfigurationTable(&kAcpi1, oldPointer.data());
  CallHook(kHookBeforeEfiBoot);
  WriteVariable(u"Exitflag", LegacyRegionCopyProtocol::kGuid, kThisBootOnly, Bytes{1});
  CallHook(kHookBeforeEfiBoot);
  EXPECT_THAT(sizes, ElementsAre(20, 5));

  StoreRecord(SetupSettings{.csmLaunch = CsmLaunch::Enabled});
  fake::Processor& cpu = fake::Cpu();
  CallHook(kHookBeforeLegacyBoot);
  EXPECT_EQ(cpu.writes.size(), 20u) << "no MSR is touched on another vendor's processor";

  cpu.cpuid = {{0, {.ebx = 0x68747541, .ecx = 0x444D4163, .edx = 0x69746E65}}, {1, {.edx = 1 << 12}}};
  cpu.registers[{HardwareSpace::Msr, 0x26E}] = 5;
  CallHook(kHookBeforeLegacyBoot);
  EXPECT_THAT(cpu.writes, testing::Contains(fake::HardwareWrite{HardwareSpace::Msr, 0x26E, 0x1818181818181818}));
  EXPECT_EQ((cpu.registers[{HardwareSpace::Msr, 0x26E}]), 5u);
  EXPECT_EQ((cpu.registers[{HardwareSpace::Msr, 0xC0010010}]), 0u);
}

TEST_F(BoardHandlers, BeforeAResetUnlockedDrivesAreToldToForget) {
  static std::vector<ControllerDrive*> told;
  DriveControllerProtocol controller{.ExecuteCommand = [](ControllerDrive* drive, AtaCommandBlock* command) EFIAPI {
    const ByteSpan block = AsBytes(*command);
    EXPECT_THAT((Bytes{block[12], block[14], block[23]}), ElementsAre(0x90, 6, 0xEF));
    told.push_back(drive);
    return EFI_SUCCESS;
  }};
  alignas(8) ControllerDrive drives[3] = {};
  DriveListLink* last = &controller.drives;
  for (uint16_t security = 2; ControllerDrive & drive : drives) {  // Enabled, locked only, enabled and locked.
    drive.identify[78] = 0x40;
    drive.identify[128] = std::exchange(security, security + 2);
    last = last->next = &drive.link;
  }
  last->next = &controller.drives;
  InstallOnNewHandle(controller);
  fake::Cpu().registers[{HardwareSpace::Port, 0x73}] = 0xFF;

  CallHook(kHookBeforeReset);
  EXPECT_THAT(told, ElementsAre(&drives[0]));
  EXPECT_THAT(fake::Cpu().writes, ElementsAre(fake::HardwareWrite{HardwareSpace::Port, 0x72, 0x84},
                                              fake::HardwareWrite{HardwareSpace::Port, 0x73, 0xFD}));
}

TEST_F(BoardHandlers, BoardCodeReachesTheCacheItself) {
  CacheRecord(SetupSettings{});
  CallHook(kHookSetupStart);
  CallHook(kHookSetupStart);
  EXPECT_THAT(AnnouncedStages({stage::kOemSetupInstalled}), testing::SizeIs(2));
  auto* oem = ProtocolOn<OemSetupProtocol>(gImageHandle);

  void* buffer = nullptr;
  size_t size = 0;
  EXPECT_EQ(oem->FindCachedVariable(u"setup", &SetupSettings::kGuid, &buffer, &size), EFI_NOT_FOUND);
  ASSERT_EQ(oem->FindCachedVariable(u"Setup", &SetupSettings::kGuid, &buffer, &size), EFI_SUCCESS);
  static_cast<uint8_t*>(buffer)[size - 1] = 7;
  EXPECT_EQ(GetVariableNumber(VariableIndex::Setup, 449, 1), 7u);

  OemVariableTables tables;
  oem->GetVariableTables(&tables);
  EXPECT_EQ(tables.EditCache[0].Buffer, buffer);

  EXPECT_EQ(oem->WriteVariableByIndex(2, "\x05", 2), EFI_SUCCESS);
  const PoolPtr<uint16_t> timeout(static_cast<uint16_t*>(oem->ReadVariableByIndex(2, &size)));
  EXPECT_EQ(*timeout.Get(), 5);
  EXPECT_EQ(oem->ReadVariableByIndex(999, &size), nullptr);
}

TEST_F(BoardHandlers, BoardMessagesFollowPlatformLangAsItIsNow) {
  const MessageBoxRecorder boxes;
  CallHook(kHookSetupStart);
  auto* oem = ProtocolOn<OemSetupProtocol>(gImageHandle);
  const OemMessageRecord message{
      .TitleToken = TokenOf(Str::DriverHealth), .HiiHandle = OwnStrings(), .TextToken = TokenOf(Str::SaveAndExitSetup)};
  const String german = GetHiiString(OwnStrings(), message.TextToken, "de-DE");
  ASSERT_NE(german, GetHiiString(Str::SaveAndExitSetup));

  SetPlatformLanguage("de-DE");
  EXPECT_EQ(oem->ShowBoardMessageBox(&message, 1), 0);
  ASSERT_THAT(boxes.shown, SizeIs(1));
  EXPECT_EQ(boxes.shown[0].body, german);
}

TEST_F(BoardHandlers, ASaveCountThatCannotBeWrittenIsReported) {
  CallHook(kHookAfterSave);
  EXPECT_EQ(ReadVariableAs<uint32_t>(u"SetUpdateCountVar", "81C76078-BFDE-4368-9790-570914C01A65"_guid), 1u);
  fake::Runtime().writeFaults.FailAll(true);
  CallHook(kHookAfterSave);
  fake::Runtime().writeFaults.FailAll(false);
  EXPECT_THAT(fake::Platform().debugLog, HasSubstr("SetUpdateCountVar: EFI_DEVICE_ERROR"));
}

class QuietBootScreen : public BootTest {
 protected:
  QuietBootScreen() {
    AddWhiteImage("7BB28B99-61BB-11D5-9A5D-0090273FC14D"_guid, 1024, 768);
    AddWhiteImage("88EAB212-C64F-4DE0-B83C-0DBE614EEACC"_guid, 200, 19);
    StoreRecord(PasswordVariable{.quietBoot = QuietBoot::NativeResolution});
  }

  static void AddWhiteImage(const EFI_GUID& file, uint32_t width, uint32_t height) {
    BltBuffer picture;
    picture.Reserve(width, height);
    std::fill(picture.memory.begin(), picture.memory.end(), 0xFF);
    fake::AddFirmwareSection(file, EFI_SECTION_RAW, BltBufferToBmp(picture).Span());
  }

  // The monitor prefers 2560 x 1440.
  void Show(std::vector<fake::GraphicsMode> modes) {
    edid[24] = 0x02;
    edid[58] = 0xA0;
    edid[59] = 0xA0;
    edid[61] = 0x50;
    fake::Graphics().SetModes(modes, 0);
    Install(fake::Graphics().handle, active);
    StartDriver();
    fake::ConnectConsoles();
  }

  static bool ShowsHint() {
    const fake::GraphicsDevice& screen = fake::Graphics();
    const auto line = screen.pixels.begin() + (screen.Height() - 79) * screen.Width();
    return std::any_of(line, line + 19 * screen.Width(), [](uint32_t pixel) { return pixel & 0xFFFFFF; });
  }

  uint8_t edid[128] = {};
  EFI_EDID_ACTIVE_PROTOCOL active{sizeof(edid), edid};
};

TEST_F(QuietBootScreen, TheLogoIsShownInAModeOfTheMonitorsShape) {
  Show({{800, 600}, {1920, 1080}, {1024, 768}});
  EXPECT_EQ(fake::Graphics().Width(), 1920u);
  EXPECT_EQ(fake::Graphics().ColorAt(672, 196), 0xFFFFFFu);
  EXPECT_EQ(fake::Graphics().ColorAt(671, 195), 0u);
  EXPECT_TRUE(ShowsHint());

  StoreRecord(BoardItemControl{.showHotKeyHint = 0});
  CallHook(kHookDrawPostScreen);
  EXPECT_FALSE(ShowsHint());
}

TEST_F(QuietBootScreen, ALargeScreenGetsTheHintAsAPicture) {
  Show({{3840, 2160}});
  EXPECT_EQ(fake::Graphics().ColorAt(1920, 2160 - 70), 0xFFFFFFu);

  StoreRecord(BoardItemControl{.showHotKeyHint = 0});
  CallHook(kHookDrawPostScreen);
  EXPECT_FALSE(ShowsHint());
}

TEST_F(QuietBootScreen, AnotherDriverCanAskForAReset) {
  ResetRequestProtocol request{1, EfiResetWarm};
  InstallOnNewHandle(request);
  EXPECT_EQ(fake::Run([&] { Show({{1024, 768}}); }), fake::Outcome::Reset);
  EXPECT_THAT(fake::Runtime().resets, ElementsAre(EfiResetWarm));
  EXPECT_EQ(request.requested, 0);
}

}  // namespace
}  // namespace orvo::test
