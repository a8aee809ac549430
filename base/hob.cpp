#include "base/hob.h"

#include "base/firmware.h"

namespace orvo {

EFI_BOOT_MODE HandOffBootMode() {
  const auto* first = static_cast<const EFI_HOB_HANDOFF_INFO_TABLE*>(FindConfigurationTable(HOB_LIST_GUID));
  return first ? first->BootMode : BOOT_WITH_FULL_CONFIGURATION;
}

std::vector<ByteSpan> FindHobs(std::optional<uint16_t> type) {
  std::vector<ByteSpan> found;
  for (const auto* next = static_cast<const uint8_t*>(FindConfigurationTable(HOB_LIST_GUID)); next;) {
    const auto header = ByteReader({next, sizeof(EFI_HOB_GENERIC_HEADER)}).Read<EFI_HOB_GENERIC_HEADER>();
    if (header.HobType == EFI_HOB_TYPE_END_OF_HOB_LIST || header.HobLength < sizeof(header)) break;
    if (!type || header.HobType == type) found.emplace_back(next, header.HobLength);
    next += header.HobLength;
  }
  return found;
}

}  // namespace orvo
