// Publishes the sample formset, and logs the edits that it is told of.
#include "base/debug.h"
#include "tests/forms/sample_driver.h"

namespace orvo {

EFI_STATUS ImageMain() {
  static test::SampleDriver driver;
  driver.onCall = [](const test::SampleDriver::Call& call) {
    if (call.action <= EFI_BROWSER_ACTION_CHANGED)
      DebugPrint("sample: action %d, value %d\n", call.action, call.value.u8);
    return call.action < EFI_BROWSER_ACTION_DEFAULT_STANDARD ? EFI_SUCCESS : EFI_UNSUPPORTED;
  };
  return driver.Install();
}

}  // namespace orvo
