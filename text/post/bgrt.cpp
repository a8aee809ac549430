// Builds, installs and withdraws the boot-logo table.
#include "text/post/bgrt.h"

#include <numeric>

#include "base/bytes.h"
#include "base/protocols.h"

namespace orvo {
namespace {

void SetStatus(BootGraphicsResourceTable& table, bool displayed) {
  table.status = displayed ? BootGraphicsResourceTable::kDisplayed : 0;
  table.header.checksum = 0;
  const ByteSpan bytes = AsBytes(table);
  table.header.checksum = static_cast<uint8_t>(-std::accumulate(bytes.begin(), bytes.end(), 0));
}

}  // namespace

BootGraphicsResourceTable BuildBgrtTable(const void* bitmap, size_t x, size_t y, bool displayed) {
  BootGraphicsResourceTable table{
      .header = {.signature = {'B', 'G', 'R', 'T'},
                 .length = sizeof table,
                 .revision = 1,
                 .checksum = 0,
                 .oemId = {'M', 'E', 'R', 'I', 'D', 'O'},
                 .oemTableId = "O X R ",
                 .oemRevision = 0x1072009,
                 .creatorId = {'O', 'X', 'R', ' '},
                 .creatorRevision = 0x10013},
      .version = 1,
      .status = 0,
      .imageType = 0,
      .imageAddress = reinterpret_cast<uintptr_t>(bitmap),
      .imageX = static_cast<uint32_t>(x),
      .imageY = static_cast<uint32_t>(y),
  };
  SetStatus(table, displayed);
  return table;
}

void InstallBgrtTable(Buffer bitmap, size_t x, size_t y, bool displayed) {
  auto* acpi = Locate<EFI_ACPI_TABLE_PROTOCOL>();
  if (!acpi) return;
  const BootGraphicsResourceTable table = BuildBgrtTable(bitmap.data(), x, y, displayed);
  size_t key = 0;
  if (EFI_ERROR(acpi->InstallAcpiTable(acpi, &table, sizeof table, &key))) return;

  RemoveBgrtTable();
  gBgrt = {.table = &gBgrt.storage, .key = key, .storage = table, .image = std::move(bitmap)};
}

void ReinstallBgrtTable() {
  if (!gBgrt.table) return;
  SetStatus(*gBgrt.table, false);
  auto* acpi = Locate<EFI_ACPI_TABLE_PROTOCOL>();
  if (!acpi || EFI_ERROR(acpi->UninstallAcpiTable(acpi, gBgrt.key))) return;
  gBgrt.key = 0;
  acpi->InstallAcpiTable(acpi, gBgrt.table, sizeof *gBgrt.table, &gBgrt.key);
}

void RemoveBgrtTable() {
  auto* acpi = gBgrt.table ? Locate<EFI_ACPI_TABLE_PROTOCOL>() : nullptr;
  if (acpi && !EFI_ERROR(acpi->UninstallAcpiTable(acpi, gBgrt.key))) gBgrt = {};
}

}  // namespace orvo
