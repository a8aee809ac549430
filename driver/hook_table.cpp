// A board changes what happens at a hook by editing its row. A row replaces the
// engine's default, so it names that default itself where it wants to keep it.
#include "driver/hook_table.h"

namespace orvo {

HookTable MakeHookTable() {
  return {
      {kHookDrawPostScreen},
      {kHookCheckBootPassword},
      {kHookBeforeSetup},
      {kHookBeforeBoot},
      {kHookDriverEntry},
      {kHookBootFlowStart},
      {kHookMapKey},
      {kHookPollHotKeys},
      {kHookBeforeLegacyBoot},
      {kHookAfterLegacyBoot},
      {kHookBeforeEfiBoot},
      {kHookAfterEfiBoot},
      {kHookAfterSave},
      {kHookAfterLoadDefaults},
      {kHookBootWaitPoll},
      {kHookReserved10},
      {kHookReserved11},
      {kHookReserved12},
      {kHookReserved13},
      {kHookEncodePassword},
      {kHookGetColors},
      {kHookInvalidKey},
      {kHookAfterRestoreUserDefaults},
      {kHookAfterDefaultSetsLoaded},
      {kHookAfterDiscard},
      {kHookVariableChanged},
      {kHookShowBootPopup},
      {kHookBootMenu},
      {kHookLoadDefaults},
      {kHookBeforeReset},
      {kHookMapPointer},
      {kHookBeforeMenuLaunch},
      {kHookPostScreenDone},
      {kHookSetupControlsLoaded},
      {kHookAfterLogo},
      {kHookReserved24},
      {kHookHotKeyExtra},
      {kHookSetupStart},
      {kHookReserved27},
  };
}

} // namespace orvo
