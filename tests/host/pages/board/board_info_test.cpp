// The board's texts, the tuning profiles and the update capsule.
#include "pages/board/board_info.h"

#include <gtest/gtest.h>

#include "base/protocols.h"
#include "engine/engine.h"
#include "pages/board/tuning_profile.h"
#include "pages/board/update_capsule.h"
#include "tests/fake/firmware.h"
#include "tests/host/support/driver.h"
#include "uefi/board/board_providers.h"
#include "uefi/board/fan_settings.h"
#include "uefi/board/overclock_settings.h"
#include "uefi/hob.h"

namespace orvo::test {
namespace {

// Checks the texts shown for the board, the switching of tuning profiles and the search for an
// update capsule. The fixture starts the driver and caches the settings records, then each test
// installs the providers it needs as local protocol structures and compares the resulting text.
// Several tests also ask before a provider is installed, to fix what its absence shows. The sensor
// functions all return this one variable, so a test sets it just before it asks for a text.
int32_t gReading = 0;
int32_t EFIAPI AnyReading(SensorId) { return gReading; }

class BoardInfo : public testing::Test {
 protected:
  void SetUp() override {
    StartDriver();
    // The pointers lead to the cached records themselves: a test that writes through them changes
    // what the code under test reads.
    setup_ = &CacheRecord(SetupSettings{.tuningProfile = TuningProfile::Normal});
    // With this limit the processor fan warns at 600 RPM and not at 601. The chassis fan's limit
    // stays zero, so its 50 RPM gives no warning.
    CacheRecord(ZFanVariable{.cpu = {.lowSpeedLimit = 5}});
    overclock_ = &CacheRecord<OverclockSettings>();
  }

  // Needs a text to be there. A test that expects none calls GetBoardInfoText itself.
  static String Text(BoardText kind) { return GetBoardInfoText(kind).value().text; }

  SetupSettings* setup_ = nullptr;
  OverclockSettings* overclock_ = nullptr;
};

TEST_F(BoardInfo, ReadingsWarnJustOutsideTheirLimits) {
  BoardSensorProtocol sensors = {AnyReading, AnyReading, AnyReading};
  InstallOnNewHandle(sensors);
  using enum BoardText;
  const String warning = kWarningColourCode;
  // Voltages are in millivolts and temperatures in tenths of a degree, cut off towards zero: 849
  // gives 84 and -55 gives -5. The rails may be off by a tenth: 3300 - 330 = 2970 still passes and
  // 2969 warns. A fan at 0 counts as absent and not as slow.
  const std::tuple<BoardText, int32_t, String> cases[] = {
      {CoreVoltage, 1630, u"1.630 V"},  {CoreVoltage, 1631, warning + u"1.631 V"},
      {Rail3V3, 2970, u"2.970 V"},      {Rail3V3, 2969, warning + u"2.969 V"},
      {Rail12V, 13200, u"13.200 V"},    {Rail5V, 5501, warning + u"5.501 V"},
      {CpuTemperature, 849, u"84°C"},   {CpuTemperature, 850, warning + u"85°C"},
      {BoardTemperature, -55, u"-5°C"}, {BoardTemperature, 600, warning + u"60°C"},
      {CpuFan, 601, u"601 RPM"},        {CpuFan, 600, warning + u"600 RPM"},
      {ChassisFan, 50, u"50 RPM"},      {CpuFan, 0, String(kLabelColourCode) + u"N/A"},
  };
  for (const auto& [kind, reading, text] : cases) {
    gReading = reading;
    EXPECT_EQ(Text(kind), text);
  }
}

TEST_F(BoardInfo, TheRatioHasNoTrailingZeros) {
  CpuMemoryDataProtocol data = {};
  InstallOnNewHandle(data);
  const std::pair<uint32_t, String> cases[] = {
      {40000, u"40x"}, {36500, u"36.5x"}, {36050, u"36.05x"}, {36125, u"36.125x"}, {0, u"0x"}};
  for (const auto& [ratio, text] : cases) {
    // The installed protocol is this very structure, so a new ratio shows in the next text.
    data.ratioThousandths = ratio;
    EXPECT_EQ(Text(BoardText::CpuRatio), text);
  }
}

TEST_F(BoardInfo, ALongProcessorNameIsBroken) {
  // Static, because the provider's function has no captures and could not reach a local variable.
  static CpuNameRecord record;
  CpuNameProtocol provider = {[](CpuNameProtocol*, size_t, const CpuNameRecord** result) EFIAPI {
    *result = &record;
    return EFI_SUCCESS;
  }};
  // Without a provider the name is a single space, not an empty text.
  EXPECT_EQ(Text(BoardText::CpuName), u" ");
  InstallOnNewHandle(provider);
  // 37 characters stay on one line. The 42 of the next name are broken at the first space, index
  // 10, and not at the later one.
  record.name = "0123456789 01234567890123456789012345";
  EXPECT_EQ(Text(BoardText::CpuName).find(u'\n'), String::npos);
  record.name = "0123456789 0123456789012345678901234567 89";
  EXPECT_EQ(Text(BoardText::CpuName).find(u'\n'), 10u);
}

TEST_F(BoardInfo, MemorySlotsShowTheirModules) {
  const auto slot = [](const char16_t* label, const char16_t* value) {
    return String(kLabelColourCode) + label + kValueColourCode + value;
  };
  // No provider at all leaves the value empty, while a provider that finds no module gives N/A.
  EXPECT_EQ(GetDimmSlotText(0), slot(u"DIMM_A1: ", u""));
  MemoryModuleProtocol modules = {[](uint8_t position, MemoryModuleRecord* module) EFIAPI {
    *module = {u"X", 8192, 2400};
    return position == 0 ? EFI_SUCCESS : EFI_NOT_FOUND;
  }};
  InstallOnNewHandle(modules);
  EXPECT_EQ(GetDimmSlotText(0), slot(u"DIMM_A1: ", u"X 8192MB 2400MHz"));
  EXPECT_EQ(GetDimmSlotText(3), slot(u"DIMM_B2: ", u"N/A"));
}

TEST_F(BoardInfo, ATooShortVariableCountsAsMissing) {
  EXPECT_EQ(Text(BoardText::ModelAndVersion), u"TOLVA K110M-B    BIOS Ver. 4801");
  // 100 bytes are too few for the settings record. What depends on it then reports nothing, off or
  // EFI_NOT_FOUND, instead of reading past the end.
  CacheVariable(SetupSettings::kName, SetupSettings::kGuid, Bytes(100));
  EXPECT_FALSE(GetBoardInfoText(BoardText::CpuFan));
  EXPECT_EQ(Text(BoardText::ModelAndVersion), u"TOLVA K110M-B    BIOS Ver. 4801");  // which needs no setting
  EXPECT_FALSE(IsPageSlideEnabled());
  EXPECT_EQ(SetTuningProfile(TuningProfile::Optimal), EFI_NOT_FOUND);
}

TEST_F(BoardInfo, AProfileSetsTheSwitchesAndOtherChangesMakeItCustomized) {
  // Normal is already set by SetUp, so choosing it again must not ask for a reset.
  SetTuningProfile(TuningProfile::Normal);
  EXPECT_FALSE(gEngine.resetRequired);
  SetTuningProfile(TuningProfile::PowerSaving);
  EXPECT_TRUE(overclock_->powerSaving && !overclock_->performanceTuning && gEngine.resetRequired);
  SetTuningProfile(TuningProfile::Optimal);
  EXPECT_TRUE(!overclock_->powerSaving && overclock_->performanceTuning);

  SyncTuningProfile();
  EXPECT_EQ(setup_->tuningProfile, TuningProfile::Optimal);
  // Both switches are now off, which no longer fits Optimal. The result is Customized, not some
  // other profile.
  overclock_->performanceTuning = 0;
  SyncTuningProfile();
  EXPECT_EQ(setup_->tuningProfile, TuningProfile::Customized);
}

TEST(UpdateCapsule, MalformedCapsulesArePassedOver) {
  constexpr EFI_GUID kWrapper = "C0924E83-4D8F-50AF-AAEF-F79FD4B57F43"_guid;
  constexpr EFI_GUID kImage = "4A3CA68B-7723-48FB-803D-578CC1FEC44D"_guid;
  // The GUID's 16 bytes and three 32-bit fields make a header of 28 bytes.
  const auto header = [](const EFI_GUID& guid, uint32_t headerSize, uint32_t size) {
    return ByteWriter().Write(guid).U32(headerSize).U32(0).U32(size).Finish();
  };
  // In order: a GUID without the rest of its header, a header size above the total size, a total
  // size one byte beyond the block, and a good one. That wraps an image capsule of 28 + 4 = 32
  // bytes in a header of 28, which makes 60.
  const Bytes capsules[] = {
      ToBytes(AsBytes(kImage)),
      header(kWrapper, 29, 28),
      header(kImage, 28, 29),
      ByteWriter().Append(header(kWrapper, 28, 60)).Append(header(kImage, 28, 32)).U32(0).Finish(),
  };
  ByteWriter blocks;
  for (const Bytes& capsule : capsules) {
    // The blocks hold only addresses, so the capsules must outlive the search.
    blocks.Write(EFI_HOB_UEFI_CAPSULE{{EFI_HOB_TYPE_UEFI_CAPSULE, sizeof(EFI_HOB_UEFI_CAPSULE)},
                                      reinterpret_cast<uintptr_t>(capsule.data()),
                                      capsule.size()});
  }
  EXPECT_TRUE(FindUpdateCapsuleImage().empty());
  fake::SetHandOff(BOOT_ON_FLASH_UPDATE, blocks.View());
  // The result points into the capsule's own memory, just past the wrapper, and still includes the
  // image's header.
  EXPECT_EQ(FindUpdateCapsuleImage().data(), capsules[3].data() + 28);
  EXPECT_EQ(FindUpdateCapsuleImage().size(), 32u);
}

}  // namespace
}  // namespace orvo::test
