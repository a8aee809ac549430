// The steps before and around a visit to setup.
#include "engine/forms/setup_entry.h"

#include <utility>

#include "base/debug.h"
#include "base/state_reset.h"
#include "engine/boot/boot_flow.h"
#include "engine/engine.h"
#include "engine/forms/presentation.h"
#include "engine/front_end.h"
#include "engine/hooks/hooks.h"
#include "engine/passwords/passwords.h"

namespace orvo {
namespace {

constexpr uint32_t kProgressUserSetup = 0x03050007;

struct Visit {
  bool prepared = false;  // Once in a boot, however often setup is entered.
  bool running = false;
  bool operator==(const Visit&) const = default;
};
Visit gVisit;

}  // namespace

EFI_STATUS RunSetupUserInterface() {
  CancelBootTimeout();
  ResetVisitState();
  gVisit.running = true;
  gFrontEnd.text.setVersionBannerString();
  const EFI_STATUS status = gFrontEnd.graphical.runGraphicalSetup();
  gVisit.running = false;
  return status;
}

bool IsSetupRunning() { return gVisit.running || gFormsPresentation.textBrowserRunning(); }

void PrepareToEnterSetup() {
  if (std::exchange(gVisit.prepared, true)) return;
  AnnounceStage(stage::kBeforeSetup);
  CallHook(kHookBeforeSetup, CheckSetupPassword);
  if (gEngine.state == EngineState::EnteringSetup || gEngine.state == EngineState::GraphicalSetup) {
    gFrontEnd.graphical.selectGopMode1024();
  }
  AnnounceStage(stage::kBeforeSetup);
  ReportStatusCode(EFI_PROGRESS_CODE, kProgressUserSetup);
}

void ResetSetupEntryState() { gVisit = {}; }

const StateReset kStateReset{StateLayer::Engine, StateLife::Boot, ResetSetupEntryState,
                             [] { return AreDefault(gVisit); }};

}  // namespace orvo
