// One directory of a volume as the user browses it: its path, its entries, and the way up and down.
#pragma once

#include "gui/files/volume_table.h"

namespace orvo {

class DirectoryView {
 public:
  // With the terminator, 350 code units.
  static constexpr size_t kMaxPathLength = 349;

  // Lists the directories, and the files whose names contain either pattern.
  DirectoryView(StringView pattern, StringView otherPattern) : pattern_(pattern), otherPattern_(otherPattern) {}

  const String& Path() const { return path_; }  // Ends in a backslash.
  const DirectoryListing& Entries() const { return entries_; }
  std::vector<String> Lines() const;

  // Each returns false, and changes nothing, when the directory cannot be listed or its path is too long; Failure()
  // then says which.
  bool Open(String path);
  bool Enter(const DirectoryEntry& directory);
  EFI_STATUS Failure() const { return failure_; }
  // Told when a directory's reading begins, now and then while it goes on, and when it ends.
  enum class Reading { Begins, GoesOn, Ends };
  void SetBusySign(std::function<void(Reading)> sign) { busySign_ = std::move(sign); }
  // Forgets the directory, as when its drive has gone.
  void Close();

  // Nothing when it would be too long.
  std::optional<String> PathOf(StringView name) const;

 private:
  StringView pattern_;
  StringView otherPattern_;
  String path_;
  DirectoryListing entries_;
  EFI_STATUS failure_ = EFI_SUCCESS;
  std::function<void(Reading)> busySign_;
};

}  // namespace orvo
