// The engine's exit actions, as the text forms browser offers them.
#include "text/browser/commands.h"

#include "engine/defaults/user_defaults.h"
#include "engine/engine.h"
#include "engine/exit/exit_actions.h"
#include "engine/hooks/hooks.h"
#include "engine/variables/cache.h"
#include "text/browser/application.h"
#include "text/popups/message_box.h"

namespace orvo::text_command {
namespace {

void ExitAndReset() {
  gEngine.resetRequired = true;
  TextApplication::Running()->RequestExit();
}

}  // namespace

void ShowGeneralHelp() { RunMessageBox(Str::HotKeyHelpTitle, Str::TextBrowserHelp, MessageBoxType::OkLeftAligned); }

void LoadPreviousValues() { DiscardChanges(true); }

void LoadOptimizedDefaults() {
  CallHook(kHookLoadDefaults, LoadDefaults, gVariables.standardDefaults, &kOptimizedDefaultsPrompt);
}

void SaveValues() { SaveChanges(&kSaveValuesPrompt); }

void SaveAsUserDefaults() {
  if (ConfirmExitPrompt(&kSaveUserDefaultsPrompt)) SaveUserDefaults();
}

void LoadUserDefaults() {
  if (ConfirmExitPrompt(&kRestoreUserDefaultsPrompt)) RestoreUserDefaults();
}

void SaveAndExit() {
  if (SaveChanges(&kSaveAndExitPrompt)) ExitAndReset();
}

void SaveAndReset() {
  if (SaveChangesAndReset()) ExitAndReset();
}

void ExitWithoutSaving() {
  if (DiscardChangesAndExit()) TextApplication::Running()->RequestExit();
}

void ResetWithoutSaving() {
  if (!ConfirmExitPrompt(&kResetWithoutSavingPrompt)) return;
  DiscardChanges(false);
  ExitAndReset();
}

}  // namespace orvo::text_command
