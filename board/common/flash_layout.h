// The writable flash unit: a record for each of two slots, the slots, then the platform's variable store.
//
// A slot holds one board volume, and counts only while its record is intact. An update erases the idle slot's record
// first and writes it last, with the next generation, so a power cut at any moment leaves a whole volume to start.
// tools/firmware/flash.py describes the same layout to the build.
#pragma once

#include <array>

#include "base/bytes.h"
#include "base/firmware.h"

namespace orvo::flash {

inline constexpr size_t kBlockSize = 4 * kKiB;
inline constexpr size_t kSlotSize = 4 * kMiB;
inline constexpr size_t kSlotCount = 2;
inline constexpr uintptr_t kVariableStore = 0xFFC00000;
inline constexpr uintptr_t kSlots = kVariableStore - kSlotCount * kSlotSize;
inline constexpr uintptr_t kRecords = kSlots - kSlotCount * kBlockSize;

constexpr uintptr_t SlotAddress(size_t slot) { return kSlots + slot * kSlotSize; }
constexpr uintptr_t RecordAddress(size_t slot) { return kRecords + slot * kBlockSize; }

struct SlotRecord {
  std::array<char, 8> signature;
  uint32_t generation;
  uint32_t crc;  // Of the fields before it.

  static SlotRecord For(uint32_t generation) {
    SlotRecord record{{'O', 'R', 'V', 'O', 'S', 'L', 'O', 'T'}, generation, 0};
    gBS->CalculateCrc32(&record, offsetof(SlotRecord, crc), &record.crc);
    return record;
  }
  friend bool operator==(const SlotRecord&, const SlotRecord&) = default;
};
static_assert(sizeof(SlotRecord) == 16);

struct ActiveSlot {
  size_t slot;
  uint32_t generation;
};

// Of the slots with an intact record, the one of the latest generation.
inline std::optional<ActiveSlot> FindActiveSlot() {
  std::optional<ActiveSlot> active;
  for (size_t slot = 0; slot < kSlotCount; ++slot) {
    const SlotRecord record = *reinterpret_cast<const SlotRecord*>(RecordAddress(slot));
    if (record != SlotRecord::For(record.generation)) continue;
    if (!active || record.generation > active->generation) active = {slot, record.generation};
  }
  return active;
}

}  // namespace orvo::flash
