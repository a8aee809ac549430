// Asks with the engine's prompts, and carries the answers out with the engine's operations.
#include "pages/visit/exit_actions.h"

#include "engine/defaults/user_defaults.h"
#include "engine/engine.h"
#include "engine/exit/exit_actions.h"
#include "engine/forms/conditions.h"
#include "engine/hooks/hooks.h"
#include "engine/variables/cache.h"
#include "gui/embedded/embedded_window.h"
#include "pages/boot/boot_order_page.h"
#include "pages/changes/setting_lines.h"
#include "pages/easy/easy_page.h"
#include "pages/front/front_page.h"
#include "pages/model/navigation.h"
#include "pages/password/password_dialog.h"
#include "pages/visit/graphical_setup.h"
#include "pages/visit/language.h"

namespace orvo {
namespace {

void Ask(const ExitPrompt& prompt, MessageResult result) { AskQuestion(prompt.title, prompt.text, result); }

// After the whole cache was reloaded or overwritten. Values that do not fit together by a driver's checks are named
// at once, as after any other change.
void ShowReplacedValues(ReplacedBy source = ReplacedBy::EarlierValues) {
  ReloadJxModePage(source);
  AdoptCachedLanguage();
  RefreshAllPages();
  ReturnToMainPage();
  CheckInconsistency();
}

void LoadPreviousValues() {
  DiscardChanges(false);
  ShowReplacedValues();
}

void LoadOptimizedDefaults() {
  CallHook(kHookLoadDefaults, LoadDefaults, gVariables.standardDefaults, nullptr);
  ShowReplacedValues(ReplacedBy::Defaults);
}

// A reset stays due when something that needs it was saved earlier.
void DropChanges() {
  LoadPreviousValues();
  gEngine.changesSaved = false;
}

void SaveValues() {
  if (SaveChangesWithoutPrompt() != SaveResult::Refused) gEngine.changesSaved = true;
  ReturnToMainPage();
}

void ResetWithoutSaving() {
  gEngine.resetRequired = true;
  gEngine.changesSaved = false;
  EndGraphicalSetup();
}

void LeaveSetupCleanup() {
  if (EmbeddedWindowShown()) ToggleEmbeddedWindow();
}

}  // namespace

void ConfirmSaveAndExit() { Ask(kSaveAndExitPrompt, MessageResult::SaveAndExit); }
void ConfirmSaveAndReset() { Ask(kSaveAndResetPrompt, MessageResult::SaveAndReset); }
void ConfirmExitWithoutSaving() { Ask(kExitWithoutSavingPrompt, MessageResult::ExitWithoutSaving); }
void ConfirmLeaveToFrontPage() { Ask(kExitWithoutSavingPrompt, MessageResult::LeaveToFrontPage); }

void LeaveSetup() {
  if (!HasUnsavedChanges()) return EndGraphicalSetup();
  ConfirmExitWithoutSaving();
}
void ConfirmResetWithoutSaving() { Ask(kResetWithoutSavingPrompt, MessageResult::ResetWithoutSaving); }
void ConfirmSaveValues() { Ask(kSaveValuesPrompt, MessageResult::SaveValues); }
void ConfirmLoadPreviousValues() { Ask(kDiscardPrompt, MessageResult::LoadPreviousValues); }
void ConfirmLoadDefaults() { Ask(kOptimizedDefaultsPrompt, MessageResult::LoadDefaults); }
void ConfirmSaveUserDefaults() { Ask(kSaveUserDefaultsPrompt, MessageResult::SaveUserDefaults); }
void ConfirmRestoreUserDefaults() { Ask(kRestoreUserDefaultsPrompt, MessageResult::RestoreUserDefaults); }

bool SaveAndEndSetup() {
  if (ChecksRefuse()) {
    ReturnToMainPage();
    return false;
  }
  ApplyJxModeChoices();
  SaveFrontPageLayout();
  SaveChangesWithoutPrompt();
  EndGraphicalSetup();
  return true;
}

void MessageBoxOk(MessageResult result) {
  switch (result) {
    case MessageResult::SaveAndExit: SaveAndEndSetup(); return;
    case MessageResult::SaveAndReset:
      if (SaveAndEndSetup()) gEngine.resetRequired = true;
      return;
    case MessageResult::ExitWithoutSaving: DropChanges(); return EndGraphicalSetup();
    case MessageResult::LeaveToFrontPage:
      if (IsCurrent(PageId::Easy)) StopJxModePage();
      DropChanges();
      LeaveSetupCleanup();
      return ShowFrontPage();
    case MessageResult::ResetWithoutSaving: return ResetWithoutSaving();
    case MessageResult::SaveValues: return SaveValues();
    case MessageResult::LoadPreviousValues: return LoadPreviousValues();
    case MessageResult::LoadDefaults: return LoadOptimizedDefaults();
    case MessageResult::SaveUserDefaults: SaveUserDefaults(); return ReturnToMainPage();
    case MessageResult::RestoreUserDefaults: RestoreUserDefaults(); return ShowReplacedValues();
    case MessageResult::SaveBootOrder:
      if (ChecksRefuse()) return ReturnToMainPage();
      SaveDraggedBootOrder();
      return ShowFrontPage();
    case MessageResult::LeaveBbsMenu: return ShowFrontPage();
    case MessageResult::ClearPassword: return ClearPasswordOfDialog();
    case MessageResult::RetryPassword: return RetryPasswordDialog();
    default: return ReturnToMainPage();
  }
}

void MessageBoxCancel(MessageResult result) {
  if (result == MessageResult::ClearPassword) return RetryPasswordDialog();
  ReturnToMainPage();
}

}  // namespace orvo
