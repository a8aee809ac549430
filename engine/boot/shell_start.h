// Gives a UEFI shell a clean text screen at the moment at which it starts.
#pragma once

namespace orvo {

void RegisterShellStartNotifications();
void CloseShellStartNotifications();

}  // namespace orvo
