// What a drive says about itself in answer to IDENTIFY DEVICE (ATA Command Set 4, section 7.13). The setup driver and
// the board's drive security driver both read it.
#pragma once

#include <array>
#include <optional>

#include "base/bytes.h"
#include "uefi/disk_info.h"

namespace orvo {

class AtaIdentifyData {
 public:
  // Missing bytes count as zero.
  explicit AtaIdentifyData(ByteSpan data);
  // Nothing when the drive does not answer.
  static std::optional<AtaIdentifyData> TryRead(EFI_DISK_INFO_PROTOCOL& disk);
  // All zero when the drive does not answer.
  static AtaIdentifyData Read(EFI_DISK_INFO_PROTOCOL& disk);

  uint16_t Word(size_t index) const { return words_[index]; }
  bool IsAtapi() const;
  // Without the blanks that pad it.
  Ascii Model() const;
  uint64_t CapacityInBytes() const;
  // Whether the drive supports one of the first two Serial ATA generations.
  bool IsSerialAta() const;
  // Whether its security feature set is enabled and unlocked, and software settings survive a reset of the link.
  bool PreservesUnlockedState() const;

 private:
  uint64_t Number(size_t firstWord, size_t wordCount) const;
  uint64_t SectorSize() const;
  bool ReportsSerialAta() const;

  std::array<uint16_t, 256> words_ = {};
};

}  // namespace orvo
