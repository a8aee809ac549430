// The box in which the setup passwords and the drive passwords are typed during POST. A board's pop-up provider, when
// there is one, draws it instead.
#pragma once

#include "engine/passwords/password_screen.h"

namespace orvo {

PasswordScreen& TextPasswordScreen();

}  // namespace orvo
