// The questions and board indicators that are read again while their form is on screen.
#pragma once

#include "pages/model/item.h"

namespace orvo {

// Sets the period of a row's part, when its control has one.
void StartRefreshCountdown(ItemDescriptor& item);

// One tick of the page timer for the current form.
void RefreshTimedQuestions();

// Has the drivers read the sensors of a form that comes into view, which would otherwise show what they said when it
// was last seen.
void ReadSensorsNow(LayoutNode& form);

void SetLiveRefresh(LiveRefresh live);

// Turns the timed refresh on again, as at power-on.
void ResetTimedRefreshState();

}  // namespace orvo
