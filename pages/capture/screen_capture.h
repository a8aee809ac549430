// F12: saves a picture of the screen to a USB drive.
#pragma once

namespace orvo {

void CaptureScreen();

// Forgets a capture under way, as at power-on.
void ResetScreenCaptureState();

}  // namespace orvo
