// A board changes what happens at a hook by editing its row. A row replaces the
// engine's default, so it names that default itself where it wants to keep it.
#include "driver/hook_table.h"

#include "engine/exit/exit_actions.h"
#include "engine/hooks/default_handlers.h"
#include "engine/input/setup_action.h"
#include "text/post/hot_keys.h"
#include "text/post/post_screen.h"
#include "text/screen/colors.h"

namespace orvo {

HookTable MakeHookTable() {
  return {
      {kHookDrawPostScreen},
      {kHookCheckBootPassword},
      {kHookBeforeSetup},
      {kHookBeforeBoot},
      {kHookDriverEntry, DriverEntryDefault},
      {kHookBootFlowStart},
      {kHookMapKey, MapKeyToActionDefault},
      {kHookPollHotKeys, PostHotKeyHandler},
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
      {kHookGetColors, GetSetupColorsDefault},
      {kHookInvalidKey},
      {kHookAfterRestoreUserDefaults},
      {kHookAfterDefaultSetsLoaded},
      {kHookAfterDiscard},
      {kHookVariableChanged},
      {kHookShowBootPopup},
      {kHookBootMenu},
      {kHookLoadDefaults, LoadDefaults},
      {kHookBeforeReset},
      {kHookMapPointer, MapPointerToActionDefault},
      {kHookBeforeMenuLaunch},
      {kHookPostScreenDone},
      {kHookSetupControlsLoaded, SetupControlsLoadedDefault},
      {kHookAfterLogo},
      {kHookReserved24},
      {kHookHotKeyExtra},
      {kHookSetupStart},
      {kHookReserved27},
  };
}

}  // namespace orvo
