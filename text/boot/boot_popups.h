// Two text-mode menus over the boot menu's items, for a board that runs kHookShowBootPopup. Each only makes the
// choice; LaunchBootMenuSelection boots it.
#pragma once

namespace orvo {

// The hook's default: a plain list in a frame.
void ShowTextBootMenu();

// The same through the engine protocol's menu, with an entry for setup.
void ShowBootMenuPopup();

}  // namespace orvo
