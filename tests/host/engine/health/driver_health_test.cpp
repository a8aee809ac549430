// The driver-health menu and the repair of a boot device.
#include "engine/health/driver_health.h"

#include "base/format.h"
#include "engine/forms/config/config_routing.h"
#include "engine/health/controller_names.h"
#include "tests/forms/health_driver.h"
#include "tests/host/engine/forms/forms_fixture.h"

namespace orvo::test {
namespace {

class DriverHealth : public FormsTest {
 protected:
  void Open(EFI_DRIVER_HEALTH_STATUS status) {
    health.status = status;
    health.Install(true);
    Enter();
    RefreshDriverHealthList(0);
  }

  HealthDriver& health = HealthDriver::Restart();
  MessageBoxRecorder boxes;
  SetupControl row{.pageNumber = 3};
};

TEST_F(DriverHealth, ListsAndRepairsAController) {
  Open(EfiDriverHealthStatusRepairRequired);
  EXPECT_EQ(GetDriverHealthDriverName(0), u"Sample Array Driver     Repair Required");
  EXPECT_EQ(GetDriverHealthDriverName(1), std::nullopt);
  EXPECT_EQ(GetCachedVariable(VariableIndex::DriverHealthControllerCount), NumberAtWidth(2, 8));
  EXPECT_EQ(GetDriverHealthControllerName(1), u"Sample Volume     Repair Required");

  health.messageCount = 20;
  ProcessDriverHealthItem(row, 0);
  EXPECT_EQ(GetDriverHealthControllerName(0), u"Sample Array     Healthy");
  EXPECT_EQ(boxes.shown.at(0).title, u"Driver Health");
  EXPECT_TRUE(boxes.shown[0].body.starts_with(u"The array has been rebuilt.\nCheck its cables.\n"));
  EXPECT_EQ(std::count(boxes.shown[0].body.begin(), boxes.shown[0].body.end(), u'\n'), 15);
}

TEST_F(DriverHealth, NamesWhatHasNoNameOrNoKnownStatus) {
  Open(static_cast<EFI_DRIVER_HEALTH_STATUS>(77));
  EXPECT_EQ(GetDriverHealthDriverName(0), u"Sample Array Driver");
  EXPECT_EQ(GetControllerNameFromDrivers(health.controller, health.child), u"Sample Volume");
  Uninstall(health.handle, *ProtocolOn<EFI_COMPONENT_NAME2_PROTOCOL>(health.handle));
  EXPECT_EQ(GetDriverHealthDriverName(0), Format(u"Driver At Handle %x", health.handle));
  EXPECT_EQ(GetDriverHealthControllerName(0), Format(u"Controller %x Child 0", health.controller));
}

TEST_F(DriverHealth, ARepairMayLeadToTheDriversForm) {
  health.afterRepair = EfiDriverHealthStatusConfigurationRequired;
  Open(EfiDriverHealthStatusRepairRequired);
  ProcessDriverHealthItem(row, 0);
  const SetupPage* form = GetPageRecord(row.destinationPage);
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->hiiHandle, health.Forms());
  EXPECT_EQ(form->parentPage, row.pageNumber);
  EXPECT_FALSE(form->dynamic);
}

TEST_F(DriverHealth, ARebootNeedsConsentAndRepairsTheRestFirst) {
  Open(EfiDriverHealthStatusRebootRequired);
  boxes.answers = {kSecondButton, kFirstButton};
  ProcessDriverHealthItem(row, 0);
  EXPECT_THAT(fake::Runtime().resets, IsEmpty());
  ProcessDriverHealthItem(row, 0);
  EXPECT_EQ(health.childStatus, EfiDriverHealthStatusHealthy);
  EXPECT_THAT(fake::Runtime().resets, ElementsAre(EfiResetCold));
}

TEST_F(DriverHealth, ABootDeviceIsRepairedThroughItsDriver) {
  Open(EfiDriverHealthStatusFailed);
  EXPECT_EQ(RunDriverHealthForDevicePath(health.controllerPath.Get()), EFI_UNSUPPORTED);
  EXPECT_EQ(RunDriverHealthForDevicePath(GetFormSetDevicePath(sample.HiiHandle())->Get()), EFI_UNSUPPORTED);
  EXPECT_EQ(health.repairs, 0u);
  EXPECT_EQ(RunDriverHealthForDevicePath(health.childPath.Get()), EFI_SUCCESS);
  EXPECT_EQ(health.repairs, 1u);
}

}  // namespace
}  // namespace orvo::test
