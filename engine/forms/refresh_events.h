// Questions that their driver refreshes by signalling an event group (REFRESH_ID). The event may interrupt the engine
// anywhere, so it only leaves a mark for the main loop.
#pragma once

#include "engine/setup_data/records.h"

namespace orvo {

// Does nothing for a question without a REFRESH_ID.
void RegisterRefreshEvent(const SetupControl& question);

// Those of one formset, or all of them.
void CloseRefreshEvents(EFI_HII_HANDLE hiiHandle = nullptr);

bool RefreshEventsPending();
void RefreshSignaledQuestions();

// Closes the forms' refresh events, as at power-on.
void ResetRefreshEventsState();

}  // namespace orvo
