#include "engine/boot/legacy_bios.h"

#include "base/containers.h"
#include "base/nvram.h"
#include "base/protocols.h"
#include "engine/boot/legacy_dev_order.h"

namespace orvo {
namespace {

constexpr uint16_t kHighestPriority = 0;

// Hands out priorities group by group, after taking back those of an earlier attempt.
class PriorityAssigner {
 public:
  explicit PriorityAssigner(std::span<BBS_TABLE> devices)
      : devices_(devices), order_(ReadVariable(kLegacyDevOrderName, kLegacyDevOrderGuid).value_or(Bytes())) {
    for (BBS_TABLE& device : devices_) {
      if (device.BootPriority < BBS_DO_NOT_BOOT_FROM) device.BootPriority = BBS_UNPRIORITIZED_ENTRY;
    }
  }

  void AssignFirst(uint16_t bbsIndex) {
    if (bbsIndex < devices_.size()) devices_[bbsIndex].BootPriority = next_++;
  }

  // Ends at a malformed group.
  void AssignGroups(std::span<const uint16_t> optionNumbers) {
    for (const uint16_t number : optionNumbers) {
      const BootOptionEntry* option = FindBootOption(number);
      if (option && !option->legacyDevices.empty() && !AssignGroup(*option)) return;
    }
  }

 private:
  bool AssignGroup(const BootOptionEntry& option) {
    const auto group = LegacyDevOrderGroup::Read(order_, option.legacyGroupOffset);
    if (!group) return false;
    for (const LegacyDeviceName& device : option.legacyDevices) {
      if (!Contains(group->devices, device.bbsIndex)) Exclude(device.bbsIndex);
    }
    for (const uint16_t entry : group->devices) {
      if (IsDisabledEntry(entry)) continue;
      if (entry >= devices_.size()) return false;
      if (devices_[entry].BootPriority == BBS_UNPRIORITIZED_ENTRY) devices_[entry].BootPriority = next_++;
    }
    return true;
  }

  // A disabled device that the user has picked from a menu keeps its place.
  void Exclude(uint16_t bbsIndex) {
    if (bbsIndex >= devices_.size() || devices_[bbsIndex].BootPriority == kHighestPriority) return;
    devices_[bbsIndex].BootPriority = BBS_DO_NOT_BOOT_FROM;
  }

  std::span<BBS_TABLE> devices_;
  Bytes order_;
  uint16_t next_ = kHighestPriority;
};

}  // namespace

EFI_LEGACY_BIOS_PROTOCOL* LocateLegacyBios() { return Locate<EFI_LEGACY_BIOS_PROTOCOL>(); }

std::optional<BbsInfo> GetBbsInfo() {
  EFI_LEGACY_BIOS_PROTOCOL* bios = LocateLegacyBios();
  uint16_t channelCount = 0;
  uint16_t deviceCount = 0;
  HDD_INFO* channels = nullptr;
  BBS_TABLE* devices = nullptr;
  if (!bios || EFI_ERROR(bios->GetBbsInfo(bios, &channelCount, &channels, &deviceCount, &devices))) return std::nullopt;
  return BbsInfo{{channels, channelCount}, {devices, deviceCount}};
}

std::optional<uint16_t> GetBbsDeviceType(const DevicePath& path) {
  const std::optional<DevicePathNode> first = path.FirstNode();
  if (!first || !first->Is(BBS_DEVICE_PATH, BBS_BBS_DP)) return std::nullopt;
  return LoadAt<uint16_t>(first->Payload()).value_or(0);
}

void SetBbsPriorities(const BootOptionEntry& option, std::span<const uint16_t> order) {
  const std::optional<BbsInfo> bbs = GetBbsInfo();
  if (bbs) PriorityAssigner(bbs->devices).AssignGroups(order.empty() ? std::span(&option.number, 1) : order);
}

void PrioritizeLegacyDevice(const BootOptionEntry& option, size_t device) {
  const std::optional<BbsInfo> bbs = GetBbsInfo();
  if (!bbs || device >= option.legacyDevices.size()) return;
  PriorityAssigner assigner(bbs->devices);
  assigner.AssignFirst(option.legacyDevices[device].bbsIndex);
  assigner.AssignGroups(ReadOrder(kBootOrderName));
}

}  // namespace orvo
