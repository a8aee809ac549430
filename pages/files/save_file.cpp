#include "pages/files/save_file.h"

#include "base/format.h"
#include "gui/files/foreign_sticks.h"

namespace orvo {
namespace {

SaveResult Because(EFI_STATUS status) {
  switch (status) {
    case EFI_WRITE_PROTECTED: return SaveResult::WriteProtected;
    case EFI_VOLUME_FULL: return SaveResult::Full;
    case EFI_NO_MEDIA:
    case EFI_MEDIA_CHANGED:
    case EFI_DEVICE_ERROR: return SaveResult::Gone;
    case EFI_BAD_BUFFER_SIZE: return SaveResult::PathTooLong;
    case EFI_UNSUPPORTED: return SaveResult::NotCreated;
    default: return SaveResult::NotWritten;
  }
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
  if (!file) return Because(status);
  const std::optional<uint64_t> oldSize = file.Size();
  status = contents.empty() ? EFI_INVALID_PARAMETER : WriteFromStart(file, contents);
  if (!EFI_ERROR(status) && file.Size() != contents.size() && !file.Resize(contents.size())) status = EFI_DEVICE_ERROR;
  if (!EFI_ERROR(status)) return SaveResult::Saved;
  if (oldSize == 0u) file.Delete();
  return Because(status);
}

Str ReadFailureText(EFI_STATUS failure, Str otherwise) {
  if (failure == EFI_BAD_BUFFER_SIZE) return Str::PathTooLong;
  return Because(failure) == SaveResult::Gone || failure == EFI_TIMEOUT ? Str::StickRemoved : otherwise;
}

String NoUsableStickText(Str none) {
  const std::optional<ForeignFileSystem> system = FindForeignStick();
  return system ? Format(GetHiiString(Str::StickFileSystemUnusable), FileSystemName(*system)) : GetHiiString(none);
}

Str SaveFailureText(SaveResult result, Str notWritten) {
  switch (result) {
    case SaveResult::WriteProtected: return Str::UsbDriveWriteProtected;
    case SaveResult::Full: return Str::UsbDriveFull;
    case SaveResult::Gone: return Str::CaptureNeedsDrive;
    case SaveResult::PathTooLong: return Str::PathTooLong;
    case SaveResult::NotCreated: return Str::NtfsNotSupported;
    default: return notWritten;
  }
}

}  // namespace orvo
