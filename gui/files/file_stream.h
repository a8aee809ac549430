// Reading fonts and images by name: "file://path" is sought on the driver's own volume and then on every other, and any
// other name is one of the files built into the driver.
#pragma once

#include "gui/files/volume_file.h"

namespace orvo {

inline constexpr AsciiView kEmbeddedFontName = "DroidSans.ttf";

class FileStream {
 public:
  explicit FileStream(ByteSpan embedded) : embedded_(embedded) {}
  explicit FileStream(VolumeFile file) : file_(std::move(file)) {}

  uint64_t Size() const { return file_ ? file_->Size() : embedded_.size(); }

  // Whole or nothing: the buffer's size, or 0.
  size_t Read(MutableByteSpan buffer);
  EFI_STATUS Seek(uint64_t offset, SeekOrigin origin);

 private:
  std::optional<VolumeFile> file_;
  ByteSpan embedded_;
  size_t embeddedPosition_ = 0;
};

std::optional<FileStream> FileOpen(AsciiView name, FileMode mode);
inline std::optional<FileStream> FileOpenForRead(AsciiView name) { return FileOpen(name, FileMode::Read); }

// The whole file; tests false when it does not open or cannot be read.
Buffer ReadNamedFile(AsciiView name);

// A file of the volume that the driver was loaded from, and of no other: for what a removable drive must not replace.
Buffer ReadOwnVolumeFile(AsciiView path);

}  // namespace orvo
