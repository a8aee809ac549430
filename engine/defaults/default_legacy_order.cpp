// Pairs each group of the stored LegacyDevOrder with its counterpart in the default one.
#include "engine/defaults/default_legacy_order.h"

#include "base/containers.h"
#include "base/device_path.h"
#include "base/nvram.h"
#include "engine/boot/legacy_bios.h"
#include "engine/boot/legacy_dev_order.h"

namespace orvo {
namespace {

bool IsUsbBbsDevice(EFI_HANDLE handle) {
  const auto path = DevicePath::OfHandle(handle);
  const auto has = [&](uint8_t subType) { return path->Contains(MESSAGING_DEVICE_PATH, subType); };
  return path && (has(MSG_USB_DP) || has(MSG_USB_CLASS_DP) || has(MSG_USB_WWID_DP));
}

// USB drives have a group of their own, but of the same type as the other hard disks.
bool IsUsbDiskGroup(const LegacyDevOrderGroup& group, std::span<const BBS_TABLE> table) {
  if (group.deviceType != BBS_HARDDISK || group.devices.empty()) return false;
  const size_t index = BbsIndexOf(group.devices.front());
  return index < table.size() && IsUsbBbsDevice(table[index].DeviceHandle);
}

}  // namespace

std::optional<Bytes> ArrangeDefaultLegacyOrder(ByteSpan defaultOrder) {
  const auto bbs = GetBbsInfo();
  const auto stored = ReadVariable(kLegacyDevOrderName, kLegacyDevOrderGuid);
  if (!bbs || !stored || stored->size() != defaultOrder.size()) return std::nullopt;
  const LegacyDevOrder defaults = LegacyDevOrder::Parse(defaultOrder);
  if (defaults.malformed) return std::nullopt;

  Bytes arranged;
  for (const LegacyDevOrderGroup& current : LegacyDevOrder::Parse(*stored).groups) {
    const auto* match = FindIf(defaults.groups, [&](const auto& group) {
      return group.deviceType == current.deviceType &&
             IsUsbDiskGroup(group, bbs->devices) == IsUsbDiskGroup(current, bbs->devices);
    });
    if (match) match->AppendTo(arranged);
  }
  if (arranged.size() > defaultOrder.size()) return std::nullopt;
  arranged.resize(defaultOrder.size());
  return arranged;
}

}  // namespace orvo
