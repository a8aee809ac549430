// The menu that other drivers can show at POST.
#pragma once

#include <span>

#include "uefi/board/post_services.h"

namespace orvo {

// `selected` gives the entry to start at, and receives the one chosen or, with EFI_ABORTED, the one last highlighted.
// An entry's function may change `entries` and their strings; the menu follows. Null `strings` are the engine's.
EFI_STATUS ShowTextListMenu(EFI_HII_HANDLE strings, uint16_t titleToken, uint16_t helpToken,
                            std::span<PostMenuEntry> entries, uint16_t& selected);

}  // namespace orvo
