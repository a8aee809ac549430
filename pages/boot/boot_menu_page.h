// The boot menu inside setup: a pop-up of the enabled boot menu items. When the chosen one returns, setup goes on.
#pragma once

#include <cstddef>

namespace orvo {

void ShowBootMenu();

// F8: only in the easy mode, and only where the board allows it.
void OnBootMenuKey();

// Lends the screen to an item, counted in the order of the option list, and then shows the current page again.
void BootFromSetup(size_t item);

}  // namespace orvo
