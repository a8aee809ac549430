// Who has which protocol of a handle open: the links between drivers, controllers and children.
#pragma once

#include <vector>

#include "uefi/system_table.h"

namespace orvo {

struct ProtocolOpen {
  EFI_GUID protocol;
  EFI_OPEN_PROTOCOL_INFORMATION_ENTRY open;
};

// The opens of every protocol on the handle that have one of the `attributes`.
std::vector<ProtocolOpen> ListProtocolOpens(EFI_HANDLE handle, uint32_t attributes);

}  // namespace orvo
