// Connecting the board's devices and making consoles of its keyboards and displays.
#pragma once

namespace orvo {

void ConnectDevices();
// Connects the network cards again, for the drivers that wait for one and so come only with the dispatch after the
// first connection (the iSCSI driver): they bind to the card only when it is connected after they have come.
void ConnectNetworkCards();

}  // namespace orvo
