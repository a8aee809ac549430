// Finds a named font or image on the volumes or among the built-in files, and reads it as a stream.
#include "gui/files/file_stream.h"

#include <algorithm>

#include "base/protocols.h"
#include "uefi/loaded_image.h"

namespace orvo {
namespace {

constexpr AsciiView kFileScheme = "file://";
constexpr size_t kMaxPathLength = 511;
constexpr size_t kSearchedVolumes = 10;  // The volume's number is one digit.
constexpr uint64_t kLargestNamedFile = 64 * kMiB;

constexpr uint8_t kEmbeddedFont[] = {
#include "generated/fonts/fallback.inc"
};

Ascii PathOnVolume(size_t number, AsciiView path) {
  return Ascii("fs") + static_cast<char>('0' + number) + ":\\" + Ascii(path);
}

bool IsOwnVolume(EFI_HANDLE volume) {
  const auto* image = ProtocolOn<EFI_LOADED_IMAGE_PROTOCOL>(gImageHandle);
  return image && image->DeviceHandle == volume;
}

// The paths to try: the driver's own volume, the name as it stands (it may name a volume), then the other volumes.
std::vector<Ascii> CandidatePaths(AsciiView name) {
  const std::vector<EFI_HANDLE> volumes = HandlesWith<EFI_SIMPLE_FILE_SYSTEM_PROTOCOL>();
  std::vector<Ascii> paths{Ascii(name)};
  for (size_t number = 0; number < std::min(volumes.size(), kSearchedVolumes); ++number) {
    paths.insert(IsOwnVolume(volumes[number]) ? paths.begin() : paths.end(), PathOnVolume(number, name));
  }
  return paths;
}

Buffer ReadWholeStream(std::optional<FileStream> stream) {
  if (!stream || stream->Size() > kLargestNamedFile) return {};
  Buffer contents = Buffer::AllocateUninitialized(stream->Size());
  return stream->Read(contents) != 0 ? std::move(contents) : Buffer();
}

}  // namespace

size_t FileStream::Read(MutableByteSpan buffer) {
  if (file_) return EFI_ERROR(file_->Read(buffer)) ? 0 : buffer.size();
  if (!Fits(embeddedPosition_, buffer.size(), embedded_.size())) return 0;
  embeddedPosition_ += CopyBytes(buffer, embedded_.subspan(embeddedPosition_));
  return buffer.size();
}

EFI_STATUS FileStream::Seek(uint64_t offset, SeekOrigin origin) {
  if (file_) return file_->SetPosition(offset, origin);
  const std::optional<uint64_t> target = SeekTarget(embeddedPosition_, embedded_.size(), offset, origin);
  embeddedPosition_ = target.value_or(embeddedPosition_);
  return target ? EFI_SUCCESS : EFI_INVALID_PARAMETER;
}

std::optional<FileStream> FileOpen(AsciiView name, FileMode mode) {
  if (name == kEmbeddedFontName) return FileStream(kEmbeddedFont);
  if (!EqualsIgnoringCase(name.substr(0, kFileScheme.size()), kFileScheme)) return std::nullopt;
  name.remove_prefix(kFileScheme.size());
  if (PathOnVolume(0, name).size() > kMaxPathLength) return std::nullopt;
  for (const Ascii& path : CandidatePaths(name)) {
    if (std::optional<VolumeFile> file = OpenPath(path, mode)) return FileStream(std::move(*file));
  }
  return std::nullopt;
}

Buffer ReadNamedFile(AsciiView name) { return ReadWholeStream(FileOpenForRead(name)); }

Buffer ReadOwnVolumeFile(AsciiView path) {
  const std::vector<EFI_HANDLE> volumes = HandlesWith<EFI_SIMPLE_FILE_SYSTEM_PROTOCOL>();
  for (size_t number = 0; number < std::min(volumes.size(), kSearchedVolumes); ++number) {
    if (!IsOwnVolume(volumes[number])) continue;
    std::optional<VolumeFile> file = OpenPath(PathOnVolume(number, path), FileMode::Read);
    return file ? ReadWholeStream(FileStream(std::move(*file))) : Buffer();
  }
  return {};
}

}  // namespace orvo
