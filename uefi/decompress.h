// Unpacking firmware sections: the Decompress protocol (UEFI 2.10, 19.5) and GUIDed section extraction (PI 1.8,
// volume 3, 3.4.2).
#pragma once

#include "uefi/status.h"

inline constexpr uint8_t EFI_NOT_COMPRESSED = 0;
inline constexpr uint8_t EFI_STANDARD_COMPRESSION = 1;

struct EFI_DECOMPRESS_PROTOCOL {
  static constexpr EFI_GUID kGuid = "D8117CFE-94A6-11D4-9A3A-0090273FC14D"_guid;

  EFI_STATUS(EFIAPI* GetInfo)
  (EFI_DECOMPRESS_PROTOCOL*, const void* source, uint32_t sourceSize, uint32_t* destinationSize, uint32_t* scratchSize);
  EFI_STATUS(EFIAPI* Decompress)
  (EFI_DECOMPRESS_PROTOCOL*, const void* source, uint32_t sourceSize, void* destination, uint32_t destinationSize,
   void* scratch, uint32_t scratchSize);
};

// Installed under the GUID of the kind of section that it unpacks. The output is a pool block.
struct EFI_GUIDED_SECTION_EXTRACTION_PROTOCOL {
  EFI_STATUS(EFIAPI* ExtractSection)
  (const EFI_GUIDED_SECTION_EXTRACTION_PROTOCOL*, const void* section, void** output, size_t* outputSize,
   uint32_t* authentication);
};
