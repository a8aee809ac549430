// The text presentation's side of the boot flow.
#pragma once

#include "engine/boot/boot_screen.h"

namespace orvo {

BootScreen MakeTextBootScreen();

}  // namespace orvo
