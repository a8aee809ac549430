// Asks for the password of a locked drive during POST: the user password first, then the master password.
#pragma once

#include "engine/passwords/password_screen.h"
#include "uefi/board/hdd_security.h"

namespace orvo {

void PromptHddUnlock(PasswordScreen& screen, HddDriveRecord& drive);

}  // namespace orvo
