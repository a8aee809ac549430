// A small first-fit heap inside the image, for when the firmware's pool has run out.
#pragma once

#include <cstddef>

namespace orvo {

// All zeros is an empty heap, so an instance takes no room in the image file.
class ReserveHeap {
 public:
  // A 16-aligned block, or null.
  void* Allocate(size_t size) {
    if (size > sizeof(cells_)) return nullptr;
    const size_t wanted = 1 + (size + sizeof(Cell) - 1) / sizeof(Cell);
    size_t start = 0;
    for (size_t at = 0; at < kCellCount;) {
      const bool used = cells_[at].used;
      at = cells_[at].span ? at + cells_[at].span : kCellCount;
      if (used) start = at;
      if (at - start >= wanted) return Take(start, wanted, at);
    }
    return nullptr;
  }

  bool Owns(const void* block) const { return block > cells_ && block <= cells_ + kCellCount; }
  static void Free(void* block) { static_cast<Cell*>(block)[-1].used = false; }

 private:
  // The first cell of each run tells how many cells the run has; 0 means all the rest.
  struct alignas(16) Cell {
    size_t span;
    bool used;
  };
  static constexpr size_t kCellCount = 256 * 1024 / sizeof(Cell);

  void* Take(size_t start, size_t count, size_t freeEnd) {
    cells_[start] = {count, true};
    if (start + count < freeEnd) cells_[start + count] = {freeEnd - start - count, false};
    return &cells_[start + 1];
  }

  Cell cells_[kCellCount]{};
};

}  // namespace orvo
