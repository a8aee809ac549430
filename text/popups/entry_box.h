// The box of labelled text fields that other drivers can show at POST.
#pragma once

#include <span>

#include "uefi/board/post_services.h"

namespace orvo {

// Enter in the last field copies every field's text into its item. Escape leaves the items alone: EFI_ABORTED.
EFI_STATUS ShowTextEntryBox(EFI_HII_HANDLE strings, uint16_t titleToken, std::span<TextEntryItem> items,
                            TextEntryValidator* validator);

}  // namespace orvo
