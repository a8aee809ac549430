#include "base/file_probe.h"

#include "base/protocols.h"
#include "uefi/file_system.h"

namespace orvo {

bool VolumeHasFile(EFI_HANDLE volume, const char16_t* path) {
  auto* fileSystem = ProtocolOn<EFI_SIMPLE_FILE_SYSTEM_PROTOCOL>(volume);
  EFI_FILE_PROTOCOL* root = nullptr;
  if (!fileSystem || EFI_ERROR(fileSystem->OpenVolume(fileSystem, &root))) return false;
  EFI_FILE_PROTOCOL* file = nullptr;
  const bool found = !EFI_ERROR(root->Open(root, &file, path, EFI_FILE_MODE_READ, 0));
  if (found) file->Close(file);
  root->Close(root);
  return found;
}

}  // namespace orvo
