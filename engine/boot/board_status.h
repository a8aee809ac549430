// Lets the board show what it found wrong during POST, before the boot flow waits. The user may answer with setup.
#pragma once

namespace orvo {

void ConsultBoardStatus();

}  // namespace orvo
