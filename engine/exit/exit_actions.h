// What becomes of the changes in the edit cache: they are saved, dropped, or replaced by defaults.
#pragma once

#include "engine/exit/exit_prompts.h"
#include "engine/variables/variable_set.h"

namespace orvo {

enum class SaveResult {
  Saved,
  Refused,     // A form's no-submit or inconsistency check holds. It has shown its message, and nothing was written.
  Incomplete,  // Some settings could not be written. The rest was, and the user has been told.
};

// True, after showing the driver's text, when a form's no-submit or inconsistency check holds: nothing may be saved.
bool ChecksRefuse();

// The graphical setup's save.
SaveResult SaveChangesWithoutPrompt();

// The text browser's saves. True when everything was written.
bool SaveChanges(const ExitPrompt* prompt);
bool SaveChangesAndReset();

// Reloads the cache from the stores, and takes back a change of the language.
void DiscardChanges(bool ask);
// True when the user confirmed.
bool DiscardChangesAndExit();

// Puts a set's value of every question into the cache. The default of kHookLoadDefaults.
void LoadDefaults(const VariableSet& defaults, const ExitPrompt* prompt);

}  // namespace orvo
