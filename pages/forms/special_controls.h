// The links of the forms that stand for something the engine does: boot an option, ask an exit question, start a file.
#pragma once

#include "engine/setup_data/records.h"

namespace orvo {

// True when the link has done its work and leads nowhere; false also for an ordinary link.
bool RunSpecialControl(SetupControl& control);

// Runs one entry of the exit menu. Nothing happens for an unknown id.
void RunSpecialAction(uint16_t id);

}  // namespace orvo
