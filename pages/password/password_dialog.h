// The dialog in which the value of a password question is set, changed or cleared.
#pragma once

namespace orvo {

struct SetupControl;

void ShowPasswordDialog(const SetupControl& question);

// The answers to the message boxes that it leads to. Both are about the question that it was last shown for.
void RetryPasswordDialog();
void ClearPasswordOfDialog();

// Forgets the question and the change of an open dialog, as at power-on.
void ResetPasswordDialogState();

}  // namespace orvo
