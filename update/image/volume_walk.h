// Finds files and sections in the firmware volumes of an update image (PI 1.8, volume 3), descending into nested
// volumes and packed sections. Every volume, file and section is bounded by what contains it.
#pragma once

#include "base/pool.h"

namespace orvo {

// The image from its first firmware volume on: without its capsule header, if it has one that is consistent.
ByteSpan SkipCapsuleHeader(ByteSpan image);

// Whether a firmware volume begins at one of the image's 4 KiB steps. Only volume headers are read, nothing they hold:
// it tells an image that is refused for its signature from a file that is no firmware image at all.
bool HoldsFirmwareVolume(ByteSpan image);

// What is found points into the image, or into unpacked data that lives as long as the walk.
class VolumeWalk {
 public:
  struct File {
    uint8_t type;
    ByteSpan body;
  };

  std::optional<File> FindFfsFileInFv(ByteSpan image, const EFI_GUID& name);

  // The contents of a file's section, without the section's header.
  std::optional<ByteSpan> FindFfsSection(ByteSpan image, const EFI_GUID& file, uint8_t type);
  // The same among a run of sections.
  std::optional<ByteSpan> FindFfsSection(ByteSpan sections, uint8_t type);

  // Unpacks the contents of a compression section.
  EFI_STATUS DecompressSection(ByteSpan contents, ByteSpan& sections);

 private:
  // A real image needs three levels and a few hundred KiB. The limits keep a malformed one from using up the stack or
  // the pool.
  static constexpr unsigned kMaxDepth = 16;
  static constexpr size_t kMaxUnpackedSize = 64 * kMiB;

  class Descent;

  std::optional<File> FindInVolume(ByteSpan volume, const EFI_GUID& name);
  std::optional<ByteSpan> ExtractGuidedSection(ByteSpan section, ByteSpan contents);
  ByteSpan Keep(Buffer unpacked);

  std::vector<Buffer> unpacked_;
  size_t unpackingAllowance_ = kMaxUnpackedSize;
  unsigned depth_ = 0;
};

}  // namespace orvo
