// NVMe drives as the board names them: by the model that the controller reports, and in the M.2 socket when the
// socket's PCI Express lanes lead to it.
#pragma once

#include <optional>

#include "base/strings.h"
#include "uefi/types.h"

namespace orvo {

// The model of the controller behind an NVMe namespace's handle, without its padding; nothing for any other handle.
std::optional<String> ReadNvmeModel(EFI_HANDLE disk);

// The namespace's number when its controller has more than one, so that the names of its disks tell them apart.
std::optional<uint32_t> NamespaceAmongOthers(EFI_HANDLE disk);

// Whether the namespace belongs to the controller in the board's M.2 socket.
bool IsInM2Socket(EFI_HANDLE disk);

}  // namespace orvo
