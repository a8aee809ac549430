// What a drive says about itself in answer to IDENTIFY DEVICE (ATA Command Set 4, section 7.13).
#pragma once

#include <array>

#include "base/bytes.h"
#include "uefi/disk_info.h"

namespace orvo {

class AtaIdentifyData {
 public:
  // Missing bytes count as zero.
  explicit AtaIdentifyData(ByteSpan data);
  // All zero when the drive does not answer.
  static AtaIdentifyData Read(EFI_DISK_INFO_PROTOCOL& disk);

  uint16_t Word(size_t index) const { return words_[index]; }
  bool IsAtapi() const;
  Ascii Model() const;
  uint64_t CapacityInBytes() const;

 private:
  uint64_t Number(size_t firstWord, size_t wordCount) const;
  uint64_t SectorSize() const;

  std::array<uint16_t, 256> words_ = {};
};

}  // namespace orvo
