// Optional protocols through which board firmware takes part in the boot flow.
#pragma once

#include "uefi/status.h"

// What the board found wrong during POST, and its screen for telling the user.
struct BootStatusProtocol {
  static constexpr EFI_GUID kGuid = "3EBBF3E6-455B-4526-8645-AE5DF327FBCD"_guid;
  static constexpr EFI_STATUS kEnterSetup = 0x88000001;

  uint8_t reserved0;
  uint8_t errorPending;
  uint8_t warningPending;
  // Asks for setup by setting *enterSetup to 1, or by returning kEnterSetup.
  EFI_STATUS(EFIAPI* ShowStatus)(uint8_t* enterSetup);
  void* reserved1[2];
  void(EFIAPI* CollectStatus)();
};
static_assert(offsetof(BootStatusProtocol, ShowStatus) == 8 && offsetof(BootStatusProtocol, CollectStatus) == 32);

struct BootStatusValidatorProtocol {
  static constexpr EFI_GUID kGuid = "E9B69347-0A01-43BE-99C1-85C0E146D4E0"_guid;

  EFI_STATUS(EFIAPI* Validate)(BootStatusProtocol* status);
};

// A picture that the board wants on the screen for this boot: a BMP file of `size` bytes, drawn with its top-left
// corner at (x, y). The file is the board's until ReleaseImage.
struct BootImageProviderProtocol {
  static constexpr EFI_GUID kGuid = "8FE545E5-DCA9-4D52-BFCD-8F13E717015F"_guid;

  void(EFIAPI* ReleaseImage)(BootImageProviderProtocol* self);
  EFI_STATUS(EFIAPI* GetImage)
  (BootImageProviderProtocol* self, size_t* x, size_t* y, const uint8_t** bmp, size_t* size);
};

// Starts the operating system in the single-boot flow, in place of loading the boot option.
struct SingleBootProtocol {
  static constexpr EFI_GUID kGuid = "30CB7768-ECDE-445A-BAAC-665445095522"_guid;

  EFI_STATUS(EFIAPI* Boot)();
};

// Installed, without an interface, while an item of a boot menu is being started.
inline constexpr EFI_GUID kBootMenuLaunchMarker = "C8AC3A9A-3AEA-4526-A2A3-B57E7F68C37E"_guid;
