// A board that can be updated: the key of generated/update/signed.cap, and a flash driver that records what it is
// asked.
#pragma once

#include <functional>

#include "base/bytes.h"
#include "uefi/board/flash.h"

namespace orvo::test {

struct FlashBoard {
  static constexpr uint32_t kBlocks = 400;

  Bytes signedImage;
  bool fitsTheBoard = true;
  const char* writeFailure = nullptr;
  std::function<void(uint32_t blocksDone)> afterProgress = [](uint32_t) {};

  std::vector<Ascii> programsLoaded;
  unsigned driversStarted = 0;
  const void* imageWritten = nullptr;
};

// The resident driver describes version 4801, and an image's driver 4802.
FlashBoard& InstallFlashBoard();

}  // namespace orvo::test
