// The way from the pages into the update tool, which lies above them.
#pragma once

namespace orvo {

// The composition root points this at the update tool's entry; until then it does nothing.
inline void (*gEnterFlashTool)() = [] {};

// The boot modes of a capsule update and of a recovery open the update tool without the setup password: it flashes
// only signed images, and the setup pages behind it still ask.
bool BootModeOpensFlashTool();
// The board's variable asks for the update tool once setup is open.
bool FlashToolRequested();

}  // namespace orvo
