// F12: saves a picture of the screen to a USB drive.
#pragma once

namespace orvo {

void CaptureScreen();

}  // namespace orvo
