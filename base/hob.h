// What the early firmware handed over (PI 1.8, volume 3, chapter 5).
#pragma once

#include "base/bytes.h"
#include "uefi/hob.h"

namespace orvo {

// A full configuration when there is no hand-off list.
EFI_BOOT_MODE HandOffBootMode();

// Every hand-off block (of one type, if one is given), each with its header.
std::vector<ByteSpan> FindHobs(std::optional<uint16_t> type = std::nullopt);

}  // namespace orvo
