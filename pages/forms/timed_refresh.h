// The questions and board indicators that are read again while their form is on screen.
#pragma once

#include "pages/model/item.h"

namespace orvo {

// Sets the period of a row's part, when its control has one.
void StartRefreshCountdown(ItemDescriptor& item);

// One tick of the page timer for the current form.
void RefreshTimedQuestions();

void SetLiveRefresh(LiveRefresh live);

}  // namespace orvo
