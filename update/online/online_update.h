// The online update: fetches the newest firmware from the board maker's server.
#pragma once

namespace orvo {

// When the network stack is off, offers to switch it on and restart into the update tool.
bool CheckNetworkStackEnabled();

// Opens the online update over the update tool's page.
void StartOnlineUpdate();

}  // namespace orvo
