// The board's pictures: encoded image files (PNG, BMP or JPEG), handed out by package and id.
#pragma once

#include "uefi/status.h"

// The bytes stay the provider's, and are good until the package is closed.
struct ImageProviderProtocol {
  static constexpr EFI_GUID kGuid = "DE97C321-8C29-4AA7-8543-18F4C3949A18"_guid;

  void* reserved[16];
  EFI_STATUS(EFIAPI* OpenPackage)(const EFI_GUID* package);
  EFI_STATUS(EFIAPI* GetImage)(const EFI_GUID* package, uint16_t id, const void** data, size_t* size);
  EFI_STATUS(EFIAPI* ClosePackage)(const EFI_GUID* package);
  // `id` is the frame's own: that of the animation's first frame plus `frame`.
  EFI_STATUS(EFIAPI* GetFrame)
  (const EFI_GUID* package, uint16_t id, size_t frameCount, size_t frame, const void** data, size_t* size);
};
static_assert(offsetof(ImageProviderProtocol, GetFrame) == 19 * sizeof(void*));
