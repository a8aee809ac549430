// This board's hook handlers around a boot attempt.
#pragma once

namespace orvo {

void NotifyBoardBeforeBoot();
void NotifyBoardAfterBoot();

// Starts the loader that the board wants ahead of the boot option, if it wants one.
void StartRedirectedLoader();

void DeleteLastBoot();
// A legacy BIOS moves on to the next device of the group with each call.
void RetryLegacyGroup();

// Leaves a mark that the boot menu was used, and boots what was chosen.
void MarkBbsPopup();

}  // namespace orvo
