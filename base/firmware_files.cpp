#include "base/firmware_files.h"

#include "base/protocols.h"

namespace orvo {
namespace {

template <typename Reader>
Buffer ReadFromAnyVolume(Reader read) {
  for (EFI_HANDLE handle : HandlesWith<EFI_FIRMWARE_VOLUME2_PROTOCOL>()) {
    const auto* volume = ProtocolOn<EFI_FIRMWARE_VOLUME2_PROTOCOL>(handle);
    if (Buffer contents = volume ? read(*volume) : Buffer()) return contents;
  }
  return {};
}

}  // namespace

EFI_STATUS ReadFirmwareSection(const EFI_FIRMWARE_VOLUME2_PROTOCOL& volume, const EFI_GUID& file, uint8_t type,
                               size_t instance, Buffer& contents) {
  void* block = nullptr;
  size_t size = 0;
  uint32_t authentication = 0;
  const EFI_STATUS status = volume.ReadSection(&volume, &file, type, instance, &block, &size, &authentication);
  contents = EFI_ERROR(status) ? Buffer() : Buffer::Adopt(block, size);
  return status;
}

Buffer ReadFirmwareSection(const EFI_GUID& file, uint8_t type, size_t instance) {
  return ReadFromAnyVolume([&](const EFI_FIRMWARE_VOLUME2_PROTOCOL& volume) {
    Buffer contents;
    ReadFirmwareSection(volume, file, type, instance, contents);
    return contents;
  });
}

}  // namespace orvo
