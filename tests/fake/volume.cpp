#include "tests/fake/volume.h"

#include <filesystem>
#include <fstream>

#include "base/pool.h"
#include "base/protocols.h"
#include "tests/fake/boot_services.h"

namespace orvo::fake {
namespace {

constexpr EFI_GUID kVolumeName = "0B7E5C1A-3D42-4E86-A1F9-6C28D4B3E570"_guid;

struct Section {
  EFI_GUID file;
  uint8_t type;
  Bytes contents;
};

struct Volume {
  std::vector<Section> sections;
  EFI_HANDLE handle = nullptr;
  DevicePath ownFile;
};

Volume& State();

EFI_STATUS EFIAPI ReadSection(const EFI_FIRMWARE_VOLUME2_PROTOCOL*, const EFI_GUID* file, uint8_t type, size_t instance,
                              void** buffer, size_t* size, uint32_t*) {
  for (const Section& section : State().sections) {
    if (section.file != *file || (type != 0 && section.type != type) || instance-- != 0) continue;
    if (*buffer) return CopyOut(section.contents, size, *buffer);
    *buffer = AllocateCopyPool(section.contents);
    *size = section.contents.size();
    return *buffer ? EFI_SUCCESS : EFI_OUT_OF_RESOURCES;
  }
  return EFI_NOT_FOUND;
}

EFI_STATUS EFIAPI ReadFile(const EFI_FIRMWARE_VOLUME2_PROTOCOL* self, const EFI_GUID* file, void** buffer, size_t* size,
                           uint8_t* type, uint32_t*, uint32_t* authentication) {
  *type = EFI_FV_FILETYPE_RAW;
  return ReadSection(self, file, 0, 0, buffer, size, authentication);
}

Volume& State() {
  return Connected<Volume>([](Volume& volume) {
    static EFI_FIRMWARE_VOLUME2_PROTOCOL protocol{.ReadFile = ReadFile, .ReadSection = ReadSection};
    volume.handle =
        InstallDevicePath(DevicePath().Append(MEDIA_DEVICE_PATH, MEDIA_PIWG_FW_VOL_DP, AsBytes(kVolumeName)));
    Install(volume.handle, protocol);
  });
}

}  // namespace

void AddFirmwareSection(const EFI_GUID& file, uint8_t type, ByteSpan contents) {
  State().sections.push_back({file, type, ToBytes(contents)});
}

void RemoveFirmwareFile(const EFI_GUID& file) {
  std::erase_if(State().sections, [&](const Section& section) { return section.file == file; });
}

void SetOwnFirmwareFile(const EFI_GUID& file) {
  State().ownFile = DevicePath().Append(MEDIA_DEVICE_PATH, MEDIA_PIWG_FW_FILE_DP, AsBytes(file));
  auto* image = ProtocolOn<EFI_LOADED_IMAGE_PROTOCOL>(gImageHandle);
  image->DeviceHandle = State().handle;
  image->FilePath = const_cast<EFI_DEVICE_PATH_PROTOCOL*>(State().ownFile.Get());
}

Bytes ReadHostFile(const Ascii& path) {
  const std::filesystem::path whole = std::filesystem::read_symlink("/proc/self/exe").parent_path() / path;
  Bytes contents(std::filesystem::file_size(whole));
  std::ifstream(whole, std::ios::binary)
      .read(reinterpret_cast<char*>(contents.data()), static_cast<std::streamsize>(contents.size()));
  return contents;
}

}  // namespace orvo::fake
