#include "engine/boot/legacy_dev_order.h"

#include <algorithm>

namespace orvo {

std::optional<LegacyDevOrderGroup> LegacyDevOrderGroup::Read(ByteSpan value, size_t offset) {
  ByteReader reader(value);
  reader.Skip(offset);
  LegacyDevOrderGroup group{offset, reader.U32()};
  const uint16_t length = reader.U16();
  if (length == 0 || length % sizeof(uint16_t) != 0) return std::nullopt;
  group.devices = LoadArray<uint16_t>(reader.Take(length - sizeof(length)));
  return reader.Ok() ? std::optional(std::move(group)) : std::nullopt;
}

size_t LegacyDevOrderGroup::AppendTo(Bytes& value) const {
  const size_t position = value.size();
  const ByteSpan entries = ElementBytes(devices);
  const auto length = static_cast<uint16_t>(sizeof(uint16_t) + entries.size());
  value = ByteWriter().Append(value).U32(deviceType).U16(length).Append(entries).Finish();
  return position;
}

void LegacyDevOrderGroup::StoreDevices(MutableByteSpan value) const {
  CopyBytes(value.subspan(DevicesOffset()), ElementBytes(devices));
}

LegacyDevOrder LegacyDevOrder::Parse(ByteSpan value) {
  LegacyDevOrder order;
  for (size_t offset = 0; offset < value.size(); offset = order.groups.back().EndOffset()) {
    std::optional<LegacyDevOrderGroup> group = LegacyDevOrderGroup::Read(value, offset);
    if (!group) return {std::move(order.groups), true};
    order.groups.push_back(std::move(*group));
  }
  return order;
}

void LegacyDevOrder::LimitTo(size_t bbsTableSize) {
  const auto isBeyond = [bbsTableSize](uint16_t entry) { return BbsIndexOf(entry) >= bbsTableSize; };
  const auto first = std::find_if(groups.begin(), groups.end(), [&](const LegacyDevOrderGroup& group) {
    return std::any_of(group.devices.begin(), group.devices.end(), isBeyond);
  });
  malformed |= first != groups.end();
  groups.erase(first, groups.end());
}

}  // namespace orvo
