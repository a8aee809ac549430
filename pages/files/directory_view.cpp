/*
 * Reads one directory at a time and turns its entries into lines of text. Open takes over the new
 * path and entries only after a successful reading, so a failure leaves the old ones. Enter works
 * out a path and leaves the rest to Open.
 */
#include "pages/files/directory_view.h"

#include "base/format.h"

namespace orvo {
namespace {

// The sizes are padded with blanks as wide as a digit, so that the names line up in a proportional font.
String LineOf(const DirectoryEntry& entry) {
  constexpr size_t kSizeWidth = 10;
  constexpr char16_t kFigureSpace = u'\u2007';
  const EFI_TIME& time = entry.modified;
  String size = entry.isDirectory ? u"<DIR>" : Format(u"%ld", entry.size);
  // "1234" gets six blanks in front; longer sizes stay whole.
  if (size.size() < kSizeWidth) size.insert(0, kSizeWidth - size.size(), kFigureSpace);
  return Format(u"%02d/%02d/%d %02d:%02d     %s        %s", time.Month, time.Day, time.Year, time.Hour, time.Minute,
                size, entry.name);
}

}  // namespace

std::vector<String> DirectoryView::Lines() const {
  std::vector<String> lines;
  for (const DirectoryEntry& entry : entries_) lines.push_back(LineOf(entry));
  return lines;
}

bool DirectoryView::Open(String path) {
  // Set beforehand for the return below, which comes before ListDirectory can report a status.
  failure_ = EFI_BAD_BUFFER_SIZE;
  if (path.size() > kMaxPathLength) return false;
  const auto tell = [this](Reading step) {
    if (busySign_) busySign_(step);
  };
  tell(Reading::Begins);
  std::optional<DirectoryListing> entries =
      ListDirectory(Volumes(), path, pattern_, otherPattern_, &failure_, [&] { tell(Reading::GoesOn); });
  tell(Reading::Ends);
  if (!entries) return false;
  path_ = std::move(path);
  entries_ = std::move(*entries);
  return true;
}

void DirectoryView::Close() {
  path_.clear();
  entries_.clear();
}

bool DirectoryView::Enter(const DirectoryEntry& directory) {
  if (directory.name != u"..") return Open(path_ + directory.name + u'\\');
  // The search skips the final backslash: "fs0:\a\b\" gives "fs0:\a\", while "fs0:\" has no parent
  // and gives false.
  const size_t parentEnd = path_.rfind(u'\\', path_.size() - 2);
  return parentEnd != String::npos && Open(path_.substr(0, parentEnd + 1));
}

std::optional<String> DirectoryView::PathOf(StringView name) const {
  // An empty path means that no directory is open.
  if (path_.empty() || path_.size() + name.size() > kMaxPathLength) return std::nullopt;
  return path_ + String(name);
}

}  // namespace orvo
