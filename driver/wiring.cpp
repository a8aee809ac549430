// One function for each layer that others call up into.
#include "driver/wiring.h"

#include "driver/hook_table.h"
#include "engine/engine.h"
#include "engine/front_end.h"

namespace orvo {
namespace {

void WireEngine() {}

void WireTextPresentation() {}

void WireTextBrowser() {}

void WireGraphicalSetup() {}

void WireUpdateTool() {}

} // namespace

void WireDriver() {
  InstallHookTable(MakeHookTable());
  WireEngine();
  WireTextPresentation();
  WireTextBrowser();
  WireGraphicalSetup();
  WireUpdateTool();
}

} // namespace orvo
