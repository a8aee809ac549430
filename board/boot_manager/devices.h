// Connecting the board's devices and making consoles of its keyboards and displays.
#pragma once

namespace orvo {

void ConnectDevices();

}  // namespace orvo
