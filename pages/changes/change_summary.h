// The page that lists the changes before they are saved, and the one that lists those of the last save.
#pragma once

namespace orvo {

void ShowChangeSummary();
void ShowLastModifiedPage();

// Forgets the change log waiting for Ok, as at power-on.
void ResetChangeSummaryState();

}  // namespace orvo
