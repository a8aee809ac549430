// LegacyDevOrder, from the scan through an edit and the save to a boot.
#include "base/nvram.h"
#include "engine/boot/boot_menu.h"
#include "engine/boot/legacy_bios.h"
#include "engine/boot/legacy_groups.h"
#include "engine/boot/order_saving.h"
#include "engine/variables/cache.h"
#include "tests/fake/firmware.h"
#include "tests/fake/legacy_bios.h"
#include "tests/host/support/boot_options.h"
#include "tests/host/support/driver.h"

namespace orvo {
namespace {

// Sets up three hard disks and three active boot options, numbered 0 to 2, that share one BBS
// path. They must exist before StartDriver, so that it starts with them in place.
void PowerOn() {
  for (uint8_t number = 0; number < 3; ++number) {
    fake::LegacyBios().AddDevice(BBS_HARDDISK);
    const DevicePath path = test::Node(BBS_DEVICE_PATH, BBS_BBS_DP, {BBS_HARDDISK, 0});
    test::StoreBootOption(number, {kLoadOptionActive, u"Legacy", path});
  }
  test::StartDriver();
}

// The variable is written before the scan, so that ScanBootOptions meets the fuzzed bytes.
void Exercise(ByteSpan value) {
  WriteVariable(kLegacyDevOrderName, kLegacyDevOrderGuid, kStored, value);
  ScanBootOptions();
  // At most eight items are asked, which bounds the time for an input.
  for (size_t item = 0; item < std::min<size_t>(CountBootMenuItems(), 8); ++item) {
    IsBootMenuItemDisabled(item, MenuOrder::BootOrder);
  }
  SelectLegacyGroup(1);
  // The size is in bytes and the count in 16-bit numbers: 5 bytes count as 2.
  SetVariableNumber(VariableIndex::LegacyDevOrder, BootOptions().separator, value.size() / 2);
  // Without an arrangement the cached variable stays as the edit above left it.
  if (const auto arranged = ArrangeLegacyOrder(value)) ReplaceCachedVariable(VariableIndex::LegacyDevOrder, *arranged);
  SaveLegacyDevOrder();
  for (const BootOptionEntry& option : BootOptions().entries) {
    GetBootOptionName(option);
    SetBbsPriorities(option, {});
    PrioritizeLegacyDevice(option, 0);
  }
  // The histories would otherwise grow from input to input.
  fake::Runtime().writeHistory.clear();
  fake::InstallHistory().clear();
}

}  // namespace
}  // namespace orvo

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  orvo::PowerOn();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  orvo::Exercise({data, size});
  return 0;
}
