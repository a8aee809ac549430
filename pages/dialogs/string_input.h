// The dialog that asks for one line of text.
#pragma once

#include <optional>

#include "base/strings.h"
#include "uefi/status.h"
#include "uefi/types.h"

namespace orvo {

// Nothing when the user cancels. The characters of `refused` are kept out as they are typed.
std::optional<String> AskForText(String title, String prompt, String initial, size_t maximumLength,
                                 StringView refused = {});

// The same for other drivers. Edits `buffer`, which has room for `maximumLength` characters and a terminator, in
// place. Without a handle the box has its own title and prompt.
EFI_STATUS ShowStringInputBox(EFI_HII_HANDLE strings, uint16_t titleToken, uint16_t promptToken, char16_t* buffer,
                              size_t maximumLength);

// Forgets the last text entered, as at power-on.
void ResetStringInputState();

}  // namespace orvo
