// The lock on console input. While it is on, no reader gets a key; typing the password and Enter lifts it.
#pragma once

#include "base/strings.h"
#include "uefi/text_input.h"

namespace orvo {

// Puts the lock between the console's two input protocols and their readers.
void AttachInputLock(EFI_SIMPLE_TEXT_INPUT_PROTOCOL& input, EFI_SIMPLE_TEXT_INPUT_EX_PROTOCOL& inputEx);

// An empty password lifts the lock.
void LockInput(StringView password);
bool IsInputLocked();

}  // namespace orvo
