// A file opened by its fsN: path, read and sought through a position of its own.
#include "gui/files/volume_file.h"

#include "base/protocols.h"

namespace orvo {

std::optional<uint64_t> SeekTarget(uint64_t position, uint64_t size, uint64_t offset, SeekOrigin origin) {
  const uint64_t base = origin == SeekOrigin::Start ? 0 : origin == SeekOrigin::Current ? position : size;
  return Fits(base, offset, size) ? std::optional(base + offset) : std::nullopt;
}

EFI_STATUS VolumeFile::Read(MutableByteSpan buffer) {
  if (!Fits(position_, buffer.size(), size_)) return EFI_END_OF_FILE;
  size_t count = 0;
  const EFI_STATUS status = file_.Read(buffer, count);
  position_ += count;
  return !EFI_ERROR(status) && count != buffer.size() ? EFI_END_OF_FILE : status;
}

EFI_STATUS VolumeFile::SetPosition(uint64_t offset, SeekOrigin origin) {
  if (origin == SeekOrigin::End && offset != 0) return EFI_UNSUPPORTED;
  const std::optional<uint64_t> target = SeekTarget(position_, size_, offset, origin);
  if (!target) return EFI_NOT_FOUND;
  const EFI_STATUS status = file_.SetPosition(*target);
  if (!EFI_ERROR(status)) position_ = *target;
  return status;
}

std::optional<VolumeFile> OpenPath(AsciiView path, FileMode mode) {
  constexpr AsciiView kPrefix = "fs";
  if (path.find(':') == AsciiView::npos) return std::nullopt;
  const AsciiView volume = TakeUntil(path, ':');
  if (!EqualsIgnoringCase(volume.substr(0, kPrefix.size()), kPrefix)) return std::nullopt;

  const std::vector<EFI_HANDLE> handles = HandlesWith<EFI_SIMPLE_FILE_SYSTEM_PROTOCOL>();
  const uint64_t number = ParseUnsigned(volume.substr(kPrefix.size())).value_or(handles.size());
  if (number >= handles.size()) return std::nullopt;

  File file = File::OpenRoot(handles[number]).Open(ToUtf16(path.empty() ? "\\" : path), mode);
  const std::optional<uint64_t> size = file.Size();
  if (!size) return std::nullopt;
  return VolumeFile(std::move(file), *size);
}

}  // namespace orvo
