// The checked reader and the writer of LegacyDevOrder, which the operating system can write. It is a sequence of
// groups: a 32-bit BBS device type, a 16-bit length that counts itself, and a 16-bit entry for each device.
#pragma once

#include "base/bytes.h"
#include "uefi/board/boot_counts.h"

namespace orvo {

inline constexpr char16_t kLegacyDevOrderName[] = u"LegacyDevOrder";
inline constexpr char16_t kDisabledDevsName[] = u"DisabledDevs";  // Device paths, under kBootManagerGuid.

// A device entry is an index into the BBS table, with the high byte set while the device is disabled.
inline constexpr uint16_t kLegacyDeviceDisabled = 0xFF00;
constexpr bool IsDisabledEntry(uint16_t entry) { return entry & kLegacyDeviceDisabled; }
constexpr uint16_t BbsIndexOf(uint16_t entry) { return entry & ~kLegacyDeviceDisabled; }

struct LegacyDevOrderGroup {
  static constexpr size_t kHeaderSize = sizeof(uint32_t) + sizeof(uint16_t);

  size_t offset = 0;
  uint32_t deviceType = 0;
  std::vector<uint16_t> devices;

  // Nothing when the group at that offset is malformed.
  static std::optional<LegacyDevOrderGroup> Read(ByteSpan value, size_t offset);

  size_t DevicesOffset() const { return offset + kHeaderSize; }
  size_t EndOffset() const { return DevicesOffset() + devices.size() * sizeof(uint16_t); }

  // Returns the offset at which it was put.
  size_t AppendTo(Bytes& value) const;
  // Puts the devices back into the value that the group was read from.
  void StoreDevices(MutableByteSpan value) const;
};

struct LegacyDevOrder {
  std::vector<LegacyDevOrderGroup> groups;  // Up to the first malformed one.
  bool malformed = false;

  static LegacyDevOrder Parse(ByteSpan value);

  // Counts a group that names a device beyond the BBS table as malformed too.
  void LimitTo(size_t bbsTableSize);
};

}  // namespace orvo
