// What the hot keys, the key legend and the exit items of the text forms browser do. Each asks first.
#pragma once

namespace orvo::text_command {

void ShowGeneralHelp();

void LoadPreviousValues();
void LoadOptimizedDefaults();
void SaveValues();
void SaveAsUserDefaults();
void LoadUserDefaults();

// These end the browser.
void SaveAndExit();
void SaveAndReset();
void ExitWithoutSaving();
void ResetWithoutSaving();

}  // namespace orvo::text_command
