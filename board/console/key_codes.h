// The key-code protocol, made from the console's extended text input.
#pragma once

#include "uefi/text_input.h"

namespace orvo {

EFI_STATUS InstallKeyCodes(EFI_SIMPLE_TEXT_INPUT_EX_PROTOCOL& keyboard);

}  // namespace orvo
