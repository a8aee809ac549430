// The questions that are asked before settings are saved, dropped or replaced.
#pragma once

#include <vector>

#include "base/bytes.h"
#include "engine/variables/variable_index.h"
#include "generated/string_ids.h"
#include "uefi/types.h"

namespace orvo {

struct ExitPrompt {
  Str title;
  Str text;
};

inline constexpr ExitPrompt kDiscardPrompt{Str::LoadPreviousValues, Str::LoadPreviousValuesQuestion};
inline constexpr ExitPrompt kFailSafeDefaultsPrompt{Str::LoadFailSafeDefaults, Str::LoadFailSafeDefaultsQuestion};
inline constexpr ExitPrompt kOptimizedDefaultsPrompt{Str::LoadOptimizedDefaults, Str::LoadOptimizedDefaultsQuestion};
inline constexpr ExitPrompt kSaveValuesPrompt{Str::SaveSetupValues, Str::SaveConfigurationQuestion};
inline constexpr ExitPrompt kSaveAndExitPrompt{Str::SaveAndExitSetup, Str::SaveAndExitQuestion};
inline constexpr ExitPrompt kExitWithoutSavingPrompt{Str::ExitWithoutSaving, Str::QuitWithoutSavingQuestion};
inline constexpr ExitPrompt kSaveAndResetPrompt{Str::SaveAndReset, Str::SaveAndResetQuestion};
inline constexpr ExitPrompt kResetWithoutSavingPrompt{Str::ResetWithoutSaving, Str::ResetWithoutSavingQuestion};
inline constexpr ExitPrompt kSaveUserDefaultsPrompt{Str::SaveUserDefaults, Str::SaveConfigurationQuestion};
inline constexpr ExitPrompt kRestoreUserDefaultsPrompt{Str::RestoreUserDefaults, Str::RestoreUserDefaultsQuestion};

// Asks with Yes and No. Without a prompt the answer is yes.
bool ConfirmExitPrompt(const ExitPrompt* prompt);

// Tells the user which settings could not be written, by the prompts of the questions whose values differ from what
// their stores were last seen to hold.
void ReportUnsavedVariables(const std::vector<VariableIndex>& variables);

// Writes a choice of the user's that is kept outside the cache, and tells the user when it is lost.
void SaveOrReport(const char16_t* name, const EFI_GUID& guid, uint32_t attributes, ByteSpan value);

}  // namespace orvo
