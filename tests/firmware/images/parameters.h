// What a test passed to this image with `board.add_image(name, parameters)`.
#pragma once

#include "base/device_path.h"
#include "base/firmware_files.h"
#include "base/protocols.h"
#include "uefi/loaded_image.h"

namespace orvo {

// Empty when the test passed nothing.
inline Bytes ReadTestParameters() {
  const std::optional<DevicePath> path =
      DevicePath::Copy(ProtocolOn<EFI_LOADED_IMAGE_PROTOCOL>(gImageHandle)->FilePath);
  const std::optional<DevicePathNode> file = path->Find(MEDIA_DEVICE_PATH, MEDIA_PIWG_FW_FILE_DP);
  return file ? ToBytes(ReadFirmwareSection(*LoadAt<EFI_GUID>(file->Payload()))) : Bytes();
}

}  // namespace orvo
