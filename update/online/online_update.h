// The online update: fetches the newest firmware from the board maker's server.
#pragma once

namespace orvo {

// When the network stack is off, offers to switch it on and restart into the update tool.
bool CheckNetworkStackEnabled();

// Opens the online update over the update tool's page.
void StartOnlineUpdate();

// Takes down the connection, which is otherwise kept for the next try.
void EndOnlineUpdate();

// Forgets the image that the server offered, as at power-on.
void ResetOnlineUpdateState();

}  // namespace orvo
