// The questions that save, drop or replace the settings, and what their answers do.
#pragma once

#include "pages/dialogs/message_box.h"

namespace orvo {

void ConfirmSaveAndExit();
void ConfirmSaveAndReset();
void ConfirmExitWithoutSaving();
void ConfirmLeaveToFrontPage();
// Ends the visit, after asking whether to drop them when there are unsaved changes.
void LeaveSetup();
void ConfirmResetWithoutSaving();
void ConfirmSaveValues();
void ConfirmLoadPreviousValues();
void ConfirmLoadDefaults();
void ConfirmSaveUserDefaults();
void ConfirmRestoreUserDefaults();

void MessageBoxOk(MessageResult result);
void MessageBoxCancel(MessageResult result);

// Saves the settings, with what the pages keep outside the cache, and ends the visit. When a form refuses, the user is
// back on the page and the result is false.
bool SaveAndEndSetup();

}  // namespace orvo
