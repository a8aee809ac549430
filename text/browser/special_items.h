// Setup's special items in the text forms browser: links whose condition marks them as an action of the engine.
#pragma once

#include "engine/setup_data/records.h"

namespace orvo {

// False for an ordinary link.
bool HandleSpecialControlAction(SetupControl& control);

}  // namespace orvo
