// Reading a file by its path, fsN:\folder\file, where N counts the file systems present at that moment.
#pragma once

#include "gui/files/file.h"

namespace orvo {

enum class SeekOrigin { Start, Current, End };

class VolumeFile {
 public:
  VolumeFile(File file, uint64_t size) : file_(std::move(file)), size_(size) {}

  uint64_t Size() const { return size_; }
  uint64_t Position() const { return position_; }

  // Fills the whole buffer or fails: EFI_END_OF_FILE when that much is not left.
  EFI_STATUS Read(MutableByteSpan buffer);

  // EFI_NOT_FOUND beyond the end; EFI_UNSUPPORTED for an offset from the end.
  EFI_STATUS SetPosition(uint64_t offset, SeekOrigin origin);

 private:
  File file_;
  uint64_t size_;
  uint64_t position_ = 0;
};

std::optional<VolumeFile> OpenPath(AsciiView path, FileMode mode);

// Where a seek leads in a file of that size; nothing when that is beyond its end.
std::optional<uint64_t> SeekTarget(uint64_t position, uint64_t size, uint64_t offset, SeekOrigin origin);

}  // namespace orvo
