// A look into a file system, for code that needs no more of it than that.
#pragma once

#include "uefi/types.h"

namespace orvo {

bool VolumeHasFile(EFI_HANDLE volume, const char16_t* path);

}  // namespace orvo
