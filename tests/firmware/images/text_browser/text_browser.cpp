// The setup driver with the text forms browser in place of its boot flow, and a formset to try it on.
#include "base/debug.h"
#include "board/common/formset_driver.h"
#include "driver/wiring.h"
#include "engine/engine.h"
#include "engine/startup/driver_entry.h"
#include "generated/forms/browser.h"
#include "tests/forms/text_browser_loop.h"

namespace orvo {
namespace {

EFI_STATUS EFIAPI RunBrowser() {
  static FormSetDriver controls(browser_forms::kForms);
  controls.Install();
  DebugPrint("browser: started\n");
  test::RunTextBrowser();
  DebugPrint("browser: ended\n");
  for (;;) gBS->Stall(1'000'000);
}

}  // namespace

EFI_STATUS ImageMain() {
  WireDriver();
  // For as long as the driver stays: the boot manager calls the flow after the entry has returned.
  static const BootFlowTakeover browser(RunBrowser);
  return SetupDriverEntry();
}

}  // namespace orvo
