// Fan profiles, from the settings to the controller's registers.
#include "pages/fan/fan_profiles.h"

#include <gmock/gmock.h>

#include "base/format.h"
#include "base/protocols.h"
#include "pages/fan/fan_controller.h"
#include "tests/fake/firmware.h"
#include "tests/host/support/driver.h"

namespace orvo::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Follows fan profiles from cached presets and settings to the register writes of a fake monitor
// chip, which keeps each value and logs each write as text. The fixture caches its records first
// and then calls InitFanData, which builds the fan records from them. Apply empties the log before
// it programs a fan, so the text it returns is the full sequence of that one call, in order. The
// registers themselves are not cleared between calls.
uint8_t gRegisters[3][256];
Ascii gWrites;

HwMonitorProtocol gChip = {
    .ReadRegister =
        [](uint8_t bank, uint8_t number, uint8_t* value) EFIAPI {
          *value = gRegisters[bank][number];
          return EFI_SUCCESS;
        },
    .WriteRegister =
        [](uint8_t bank, uint8_t number, uint8_t value) EFIAPI {
          gRegisters[bank][number] = value;
          // The bank is written in decimal, the register and value as two hex digits: 0x80 to
          // register 0x60 of bank 0 gives "(0,60,80)".
          gWrites += ToAscii(Format(u"(%d,%02X,%02X)", bank, number, value));
          return EFI_SUCCESS;
        },
};

class FanProfiles : public testing::Test {
 protected:
  void SetUp() override {
    StartDriver();
    InstallOnNewHandle(gChip);
    // Duties are parts of 255, so 51 is 20%, 153 is 60% and 255 is full power.
    const FanPreset pwm = {{20, 60, 70, 70, 70}, {51, 153, 255, 255}};
    const FanPreset dc = {{20, 70, 70, 70, 70}, {153, 255, 255, 255}};
    CacheRecord(ZFanConfigVariable{{pwm, dc}, {pwm, dc}, {{25, 10}}, {{5, 5, 5}}});
    const FanSettings automatic = {.control = FanControl::Auto, .upperTemperature = 90, .maximumDuty = 100};
    // Refers to the cached record itself, so a test sees here what applying a profile changes in
    // the settings.
    settings_ = &CacheRecord(ZFanVariable{.cpu = automatic, .chassis = automatic});
    InitFanData();
  }

  static Ascii Apply(FanId fan, FanProfile mode, FanStyle variant, const FanCurve& curve = {}, bool fanOff = false) {
    gWrites.clear();
    ApplyFanProfile(fan, mode, curve, variant, fanOff);
    return gWrites;
  }

  ZFanVariable* settings_ = nullptr;
};

TEST_F(FanProfiles, TheRecordsFollowSettingsDetectionAndCalibration) {
  StoreRecord(SetupHwmFeatures{.chassisFanIsDc = 1});
  StoreRecord(FanCalibrateData{{30, 40}});
  StoreRecord(FanCalibrateFlag{{FanCalibration::Dc, FanCalibration::Dc}});
  settings_->cpu.control = FanControl::Disabled;
  // The fixture has already built the records once; they are built again to take in what was
  // stored and changed above.
  InitFanData();

  const FanDataProtocol& fans = *Locate<FanDataProtocol>();
  EXPECT_EQ(fans.cpu.mode, FanProfile::FullSpeed);
  // The processor fan keeps the 51 of its preset. The chassis fan was detected and calibrated as
  // DC, so it takes the calibrated 40%, 255 * 40 / 100 = 102, in place of the 153 in its preset.
  EXPECT_EQ(fans.cpu.minimumDuty, 51u);
  EXPECT_THAT(fans.cpu.turbo.temperatures, ElementsAre(0, 50, 70, 70, 70));
  // The first three preset temperatures are each raised by 5: 20, 60, 70 become 25, 65, 75.
  EXPECT_THAT(fans.cpu.silent.temperatures, ElementsAre(25, 65, 75, 70, 70));
  EXPECT_THAT(fans.cpu.manual.temperatures, ElementsAre(0, 0, 5, 75, 75));
  EXPECT_EQ(fans.chassis.style, FanStyle::Dc);
  EXPECT_EQ(fans.chassis.minimumDuty, 102u);
  EXPECT_TRUE(fans.chassis.fanOffOffered);
}

TEST_F(FanProfiles, PresetsWriteTheirRegisterSequences) {
  // Slopes are written in eighths. From duty 51 at 20 degrees to 153 at 60 is 102 / 40 * 8, cut to
  // 20, or 0x14 in register 64. The next one, 102 / 10 * 8, is cut to 81 and written as its
  // difference from the first, 61, with the top bit set: 0xBD.
  EXPECT_EQ(Apply(FanId::Cpu, FanProfile::Standard, FanStyle::ProcessorFan),
            "(2,11,00)(0,60,80)(0,61,14)(0,62,46)(0,63,33)(0,64,14)(0,65,00)(2,10,3C)(2,13,00)(2,11,BD)(2,15,00)"
            "(2,19,00)(0,15,80)(0,0A,80)(0,0A,00)");
  EXPECT_EQ(settings_->cpu.control, FanControl::Auto) << "driven as it was found";
  // The DC preset needs one slope only: from 153 at 20 degrees to 255 at 70 is 102 / 50 * 8, cut
  // to 16, or 0x10.
  EXPECT_EQ(Apply(FanId::Chassis, FanProfile::Standard, FanStyle::Dc),
            "(0,68,80)(0,69,14)(0,6A,46)(0,6B,99)(0,6C,10)(0,6D,00)(2,21,00)(2,25,00)(2,29,00)(0,16,80)(0,0A,80)"
            "(0,0A,00)");
  EXPECT_EQ(settings_->chassis.control, FanControl::Dc) << "found to be PWM";
  EXPECT_EQ(Apply(FanId::Cpu, FanProfile::FullSpeed, FanStyle::Pwm), "(0,60,80)(0,63,FF)(2,11,00)(2,15,00)(2,19,00)");
  EXPECT_EQ(settings_->cpu.control, FanControl::Disabled);
  EXPECT_EQ(Apply(FanId::None, FanProfile::Standard, FanStyle::Pwm), "");
}

TEST_F(FanProfiles, AManualCurveIsProgrammedAndStored) {
  EXPECT_THAT(Apply(FanId::Cpu, FanProfile::Manual, FanStyle::Pwm, {{0, 20, 50, 70}, {0, 51, 102, 255}}),
              HasSubstr("(0,64,0D)(2,10,32)(2,13,00)(2,11,B0)"));
  // Comparing bytes also pins the layout of the record. The duties are stored as percentages: 255,
  // 102 and 51 become 100, 40 and 20.
  EXPECT_THAT(AsBytes(settings_->cpu), ElementsAre(1, 3, 0, 0, 0, 70, 100, 50, 0, 40, 0, 20, 0, 20, 0, 0));

  // It would flatten, so it becomes one straight line.
  const Ascii writes =
      Apply(FanId::Chassis, FanProfile::Manual, FanStyle::Dc, {{0, 30, 40, 80}, {0, 155, 250, 255}}, true);
  // One line from 155 at 30 degrees to 255 at 80 has the slope 100 / 50 * 8 = 16, or 0x10. The
  // second slope adds nothing to it, so only its top bit is written, 0x80.
  EXPECT_THAT(writes, HasSubstr("(0,6C,10)(2,20,28)(2,23,00)(2,21,80)"));
  EXPECT_THAT(writes, testing::EndsWith("(0,68,1E)"));
  // The curve ends at 80 degrees, but 75 is what the settings keep.
  EXPECT_EQ(settings_->chassis.upperTemperature, 75);
  EXPECT_EQ(settings_->chassis.allowFanOff, 1);
}

TEST_F(FanProfiles, TheChassisFansDriveFollowsItsTable) {
  auto& registers = fake::Cpu().registers;
  registers[{HardwareSpace::Memory, kFanDriveSelectAddress}] = 0x1;
  registers[{HardwareSpace::Memory, kFanDriveLevelAddress}] = 0xF;
  SelectFanTable(FanId::Chassis, FanStyle::Dc);
  // Only bit 3 changes in each register: it is set in the first, 0x1 to 0x9, and cleared in the
  // second, 0xF to 0x7. The other bits must be kept.
  EXPECT_EQ((registers[{HardwareSpace::Memory, kFanDriveSelectAddress}]), 0x9u);
  EXPECT_EQ((registers[{HardwareSpace::Memory, kFanDriveLevelAddress}]), 0x7u);
  EXPECT_EQ(LiveFanRecords().chassis.minimumDuty, 153u);
}

TEST(FanController, SlopesSaturate) {
  // The result is rise * 8 / run, cut to a whole number: 204 * 8 / 20 gives 81, or 0x51. With a
  // run of 12 it would be 136, which is held at 0x7F. A run of zero also gives 0x7F, and a falling
  // duty gives 0.
  EXPECT_EQ(Slope(204, 20), 0x51);
  EXPECT_EQ(Slope(204, 12), 0x7F);
  EXPECT_EQ(Slope(10, 0), 0x7F);
  EXPECT_EQ(Slope(-10, 10), 0);
}

}  // namespace
}  // namespace orvo::test
