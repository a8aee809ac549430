// The function keys of the graphical setup.
#pragma once

#include "uefi/board/key_code.h"

namespace orvo {

void RunHotKeys(const KeyEvent& key);

// F10, F5 and F1, which the pages also offer as buttons.
void SaveKey();
void OptimizedDefaultsKey();
void GeneralHelpKey();

}  // namespace orvo
