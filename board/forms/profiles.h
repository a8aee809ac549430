// The board's overclocking profiles: its settings as a file.
#pragma once

#include "uefi/board/oem_setup.h"

namespace orvo {

// Shows the setup's profile page, which saves and loads through ExchangeProfile.
void OpenProfilePage();

// Works on the setup's cache. A file that is refused changes nothing.
ProfileResult EFIAPI ExchangeProfile(ProfileMode mode, size_t* size, void** buffer);

}  // namespace orvo
