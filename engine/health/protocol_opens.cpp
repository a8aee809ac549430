// ProtocolsPerHandle and OpenProtocolInformation in one.
#include "engine/health/protocol_opens.h"

#include "base/pool.h"

namespace orvo {

std::vector<ProtocolOpen> ListProtocolOpens(EFI_HANDLE handle, uint32_t attributes) {
  std::vector<ProtocolOpen> opens;
  PoolPtr<EFI_GUID*> protocols;
  size_t protocolCount = 0;
  if (EFI_ERROR(gBS->ProtocolsPerHandle(handle, protocols.Out(), &protocolCount))) return opens;

  for (const EFI_GUID* protocol : std::span(protocols.Get(), protocolCount)) {
    PoolPtr<EFI_OPEN_PROTOCOL_INFORMATION_ENTRY> entries;
    size_t count = 0;
    if (EFI_ERROR(gBS->OpenProtocolInformation(handle, protocol, entries.Out(), &count))) continue;
    for (const EFI_OPEN_PROTOCOL_INFORMATION_ENTRY& entry : std::span(entries.Get(), count)) {
      if (entry.Attributes & attributes) opens.push_back({*protocol, entry});
    }
  }
  return opens;
}

}  // namespace orvo
