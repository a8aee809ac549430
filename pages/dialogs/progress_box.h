// The progress box, which a long operation redraws as it goes.
#pragma once

#include "base/strings.h"
#include "uefi/board/post_services.h"

namespace orvo {

// Opening and updating draw the box and return.
void RunProgressBox(ProgressBoxAction action, StringView title = {}, StringView text = {}, size_t percent = 0);

// For the engine protocol.
ShowProgressBoxFunction GraphicalProgressBox;

// Forgets the dots of the progress box, as at power-on.
void ResetProgressBoxState();

}  // namespace orvo
