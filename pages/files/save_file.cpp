#include "pages/files/save_file.h"

namespace orvo {
namespace {

SaveResult Because(EFI_STATUS status, SaveResult otherwise) {
  if (status == EFI_WRITE_PROTECTED) return SaveResult::WriteProtected;
  if (status == EFI_VOLUME_FULL) return SaveResult::Full;
  return otherwise;
}

EFI_STATUS WriteFromStart(const File& file, ByteSpan contents) {
  EFI_STATUS status = file.SetPosition(0);
  size_t count = 0;
  if (!EFI_ERROR(status)) status = file.Write(contents, count);
  return !EFI_ERROR(status) && count != contents.size() ? EFI_VOLUME_FULL : status;
}

}  // namespace

SaveResult SaveFile(const VolumeTable& volumes, StringView path, ByteSpan contents) {
  EFI_STATUS status = EFI_SUCCESS;
  File file = OpenVolumeFile(volumes, path, FileMode::Create, &status);
  if (!file) return Because(status, SaveResult::NotCreated);
  const std::optional<uint64_t> oldSize = file.Size();
  status = contents.empty() ? EFI_INVALID_PARAMETER : WriteFromStart(file, contents);
  if (!EFI_ERROR(status) && file.Size() != contents.size() && !file.Resize(contents.size())) status = EFI_DEVICE_ERROR;
  if (!EFI_ERROR(status)) return SaveResult::Saved;
  if (oldSize == 0u) file.Delete();
  return Because(status, SaveResult::NotWritten);
}

Str SaveFailureText(SaveResult result, Str notWritten) {
  switch (result) {
    case SaveResult::WriteProtected: return Str::UsbDriveWriteProtected;
    case SaveResult::Full: return Str::UsbDriveFull;
    case SaveResult::NotCreated: return Str::NtfsNotSupported;
    default: return notWritten;
  }
}

}  // namespace orvo
