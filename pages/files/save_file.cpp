#include "pages/files/save_file.h"

namespace orvo {

SaveResult SaveFile(const VolumeTable& volumes, StringView path, ByteSpan contents) {
  File file = OpenVolumeFile(volumes, path, FileMode::Create);
  if (!file) return SaveResult::NotCreated;
  const std::optional<uint64_t> oldSize = file.Size();
  const bool written = !contents.empty() && WriteWholeFile(file, contents) == contents.size();
  if (written && (file.Size() == contents.size() || file.Resize(contents.size()))) return SaveResult::Saved;
  if (oldSize == 0u) file.Delete();
  return SaveResult::NotWritten;
}

}  // namespace orvo
