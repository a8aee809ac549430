// The ACPI Table protocol (UEFI 2.10, 20.2) and the header of every system description table (ACPI 6.5, 5.2.6).
#pragma once

#include "uefi/status.h"
#include "uefi/types.h"

struct [[gnu::packed]] AcpiTableHeader {
  char signature[4];
  uint32_t length;
  uint8_t revision;
  uint8_t checksum;  // Makes the bytes of the whole table sum to 0.
  char oemId[6];
  char oemTableId[8];
  uint32_t oemRevision;
  char creatorId[4];
  uint32_t creatorRevision;
};
static_assert(sizeof(AcpiTableHeader) == 36);

struct EFI_ACPI_TABLE_PROTOCOL {
  static constexpr EFI_GUID kGuid = "FFE06BDD-6107-46A6-7BB2-5A9C7EC5275C"_guid;

  EFI_STATUS(EFIAPI* InstallAcpiTable)(EFI_ACPI_TABLE_PROTOCOL* self, const void* table, size_t size, size_t* key);
  EFI_STATUS(EFIAPI* UninstallAcpiTable)(EFI_ACPI_TABLE_PROTOCOL* self, size_t key);
};
