// The guard that every call into a prebuilt library needs.
//
// Those archives are compiled for Linux: they keep data in the red zone below the stack pointer, where the firmware's
// timer interrupt would write, and they read their stack canary through FS. While a guard lives, interrupts are masked
// and FS points at a block of our own. Guards nest. Keep them short (a glyph, a shape, a chunk of a stream): the timer
// tick drives USB and the network.
#pragma once

#include <cstdint>

namespace orvo {

class LibraryGuard {
 public:
  LibraryGuard();
  ~LibraryGuard();
  LibraryGuard(const LibraryGuard&) = delete;
  LibraryGuard& operator=(const LibraryGuard&) = delete;

  // A firmware call unmasks interrupts. A callback that makes one on behalf of a library calls this before it returns
  // into the library; malloc and free do so themselves. Does nothing outside a guard.
  static void MaskAgain();

 private:
  [[maybe_unused]] uint64_t savedFlags_ = 0;
};

}  // namespace orvo
