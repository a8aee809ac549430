#include "base/firmware.h"

#include <span>

namespace orvo {

void* FindConfigurationTable(const EFI_GUID& guid) {
  for (const EFI_CONFIGURATION_TABLE& table : std::span(gST->ConfigurationTable, gST->NumberOfTableEntries)) {
    if (table.VendorGuid == guid) return table.VendorTable;
  }
  return nullptr;
}

void RenewSystemTableCrc() {
  uint32_t crc = 0;
  gST->Hdr.CRC32 = 0;
  gBS->CalculateCrc32(gST, gST->Hdr.HeaderSize, &crc);
  gST->Hdr.CRC32 = crc;
}

}  // namespace orvo
