// A board changes what happens at a hook by editing its row. A row replaces the engine's default, so it names that
// default itself where it wants to keep it.
#include "driver/hook_table.h"

#include "engine/board/boot_handlers.h"
#include "engine/board/legacy_region.h"
#include "engine/board/post_handlers.h"
#include "engine/board/setup_handlers.h"
#include "engine/devices/drive_names.h"
#include "engine/exit/exit_actions.h"
#include "engine/hooks/default_handlers.h"
#include "engine/input/setup_action.h"
#include "engine/oem/oem_setup.h"
#include "engine/oem/post_key_state.h"
#include "engine/passwords/passwords.h"
#include "engine/security/drive_security.h"
#include "engine/security/platform_state.h"
#include "text/board/board_logo.h"
#include "text/boot/boot_popups.h"
#include "text/browser/controls/date_time_controls.h"
#include "text/post/hot_keys.h"
#include "text/post/post_screen.h"
#include "text/screen/colors.h"

namespace orvo {

HookTable MakeHookTable() {
  return {
      {kHookDrawPostScreen, DrawBoardLogo, HideHotKeyHint, HandleBoardResetRequest, DrawLargeScreenHint,
       SignalConsoleReadyGroup, HideLargeScreenHint},
      {kHookCheckBootPassword, ConditionalBootPassword, RegisterHddSecurityNotify},
      {kHookBeforeSetup, CheckSetupPassword, RenameDriveBootOptions, NotifyBoardBeforeSetup},
      {kHookBeforeBoot},
      {kHookDriverEntry, DriverEntryDefault, InstallPostKeyStateProtocol, LocatePasswordGate},
      {kHookBootFlowStart},
      {kHookMapKey, MapKeyToActionDefault},
      {kHookPollHotKeys, PostHotKeyHandler, NotifyBoardOnPoll},
      {kHookBeforeLegacyBoot, SetEdidGraphicsMode, ClearLegacyRegionCopy},
      {kHookAfterLegacyBoot, DeleteLastBoot, RetryLegacyGroup},
      {kHookBeforeEfiBoot, SetEdidGraphicsMode, CopyTablesToLegacyRegion, NotifyBoardBeforeBoot, StartRedirectedLoader},
      {kHookAfterEfiBoot, NotifyBoardAfterBoot},
      {kHookAfterSave, CountSave},
      {kHookAfterLoadDefaults, UpdateSecureVarPresent, MirrorTpmState},
      {kHookBootWaitPoll},
      {kHookReserved10},
      {kHookReserved11},
      {kHookReserved12},
      {kHookReserved13},
      {kHookEncodePassword, EncodePasswordDefault},
      {kHookGetColors, GetSetupColorsDefault},
      {kHookInvalidKey},
      {kHookAfterRestoreUserDefaults},
      {kHookAfterDefaultSetsLoaded},
      {kHookAfterDiscard, UpdateSecureVarPresent},
      {kHookVariableChanged},
      {kHookShowBootPopup, ShowBootMenuPopup},
      {kHookBootMenu, MarkBbsPopup},
      {kHookLoadDefaults, LoadDefaults},
      {kHookBeforeReset, ClearCmosResetFlag, DisableDriveSettingsPreservation},
      {kHookMapPointer, MapPointerToActionDefault},
      {kHookBeforeMenuLaunch},
      {kHookPostScreenDone},
      {kHookSetupControlsLoaded, SetupControlsLoadedDefault, PatchTextDateTimeSlots, CopySetupVariableFamily17h,
       CopySetupVariableFamily18h},
      {kHookAfterLogo, SignalConsoleReadyGroup},
      {kHookReserved24},
      {kHookHotKeyExtra},
      {kHookSetupStart, PrepareCsmSettings, InstallOemSetupProtocol},
      {kHookReserved27},
  };
}

}  // namespace orvo
