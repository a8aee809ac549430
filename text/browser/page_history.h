// The way by which the user came to the current page, so that Escape retraces it.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

namespace orvo {

class PageHistory {
 public:
  // Coming back to a page forgets the way beyond it.
  void RecordPageVisit(uint16_t from, uint16_t to) {
    if (path_.empty()) path_.push_back(from);
    path_.erase(std::find(path_.begin(), path_.end(), to), path_.end());
    path_.push_back(to);
  }

  std::optional<uint16_t> FindPreviousPage(uint16_t page) const {
    const auto found = std::find(path_.begin(), path_.end(), page);
    return found == path_.end() || found == path_.begin() ? std::nullopt : std::optional(found[-1]);
  }

  void Clear() { path_.clear(); }

 private:
  std::vector<uint16_t> path_;
};

}  // namespace orvo
