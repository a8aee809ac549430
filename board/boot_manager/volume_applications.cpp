/*
 * Walks the firmware volume that the boot manager was itself loaded from and runs each application
 * to its return before looking up the next. A failed load or start is only logged, and the walk
 * goes on.
 */
#include "board/boot_manager/volume_applications.h"

#include "base/debug.h"
#include "base/device_path.h"
#include "base/protocols.h"
#include "uefi/firmware_volume.h"
#include "uefi/loaded_image.h"

namespace orvo {
namespace {

// The path comes by value because Append changes it; the caller's stays the bare volume path for
// the next file.
void Run(DevicePath volume, const EFI_GUID& file) {
  const DevicePath& path = volume.Append(MEDIA_DEVICE_PATH, MEDIA_PIWG_FW_FILE_DP, AsBytes(file));
  EFI_HANDLE image = nullptr;
  EFI_STATUS status = gBS->LoadImage(false, gImageHandle, path.Get(), nullptr, 0, &image);
  if (!EFI_ERROR(status)) status = gBS->StartImage(image, nullptr, nullptr);
  DebugPrint("boot manager: application returned %r\n", status);
}

}  // namespace

void RunVolumeApplications() {
  const EFI_HANDLE home = ProtocolOn<EFI_LOADED_IMAGE_PROTOCOL>(gImageHandle)->DeviceHandle;
  const auto* volume = ProtocolOn<EFI_FIRMWARE_VOLUME2_PROTOCOL>(home);
  const std::optional<DevicePath> path = DevicePath::OfHandle(home);
  if (!volume || !path) return;

  Bytes position(volume->KeySize);
  for (;;) {
    // GetNextFile overwrites the type with that of the file found, so the filter is set anew in
    // each pass.
    uint8_t type = EFI_FV_FILETYPE_APPLICATION;
    EFI_GUID file;
    uint32_t attributes = 0;
    size_t size = 0;
    if (EFI_ERROR(volume->GetNextFile(volume, position.data(), &type, &file, &attributes, &size))) return;
    Run(*path, file);
  }
}

}  // namespace orvo
