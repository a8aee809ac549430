#include "engine/boot/legacy_groups.h"

#include <algorithm>

#include "base/containers.h"
#include "base/nvram.h"
#include "base/state_reset.h"
#include "engine/boot/legacy_bios.h"
#include "engine/boot/legacy_dev_order.h"
#include "engine/devices/device_names.h"
#include "engine/engine.h"
#include "engine/variables/cache.h"

namespace orvo {
namespace {

std::optional<uint16_t> gSelectedOption;

struct Binding {
  BootOptionEntry* option;
  LegacyDevOrderGroup group;
};

// Removes and returns the first group of the option's device type that `belongs` accepts.
template <typename Predicate>
std::optional<LegacyDevOrderGroup> TakeGroup(LegacyDevOrder& order, const BootOptionEntry& option, Predicate belongs) {
  const auto found = std::find_if(order.groups.begin(), order.groups.end(), [&](const LegacyDevOrderGroup& group) {
    return !group.devices.empty() && group.deviceType == option.BbsDeviceType() && belongs(group);
  });
  if (found == order.groups.end()) return std::nullopt;
  LegacyDevOrderGroup group = std::move(*found);
  order.groups.erase(found);
  return group;
}

// Lays the groups out one after the other, and points their options at them.
Bytes JoinGroups(const std::vector<Binding>& bindings) {
  Bytes value;
  for (const auto& [option, group] : bindings) option->legacyGroupOffset = group.AppendTo(value);
  return value;
}

bool LegacyGroupMatches(const BootOptionEntry& option, const BBS_TABLE& firstDevice) {
  const std::optional<DevicePath> path = DevicePath::OfHandle(firstDevice.DeviceHandle);
  return !option.secondPath || !path || path == option.secondPath;
}

// A device without a path cannot be listed, so it stays as it is.
bool IsListedDisabled(const BBS_TABLE& device) {
  const std::optional<DevicePath> path = DevicePath::OfHandle(device.DeviceHandle);
  if (!path) return true;
  const Bytes list = ReadVariable(kDisabledDevsName, kBootManagerGuid).value_or(Bytes());
  ByteSpan rest = list;
  while (const std::optional<DevicePath> listed = DevicePath::Parse(rest)) {
    if (listed == path) return true;
    rest = rest.subspan(listed->View().size());
  }
  return false;
}

// BBS indexes change when devices come and go, so the mark counts only for a device that the user did disable.
void SettleDisabledDevices(LegacyDevOrderGroup& group, const BbsInfo& bbs) {
  std::vector<uint16_t>& devices = group.devices;
  for (uint16_t& entry : devices) {
    if (!IsDisabledEntry(entry)) continue;
    const uint16_t index = BbsIndexOf(entry);
    if (group.deviceType == BBS_EMBED_NETWORK || !IsListedDisabled(bbs.devices[index])) entry = index;
  }
  for (auto entry = devices.begin(); entry != devices.end(); ++entry) {
    const auto enabled = std::find_if_not(entry, devices.end(), IsDisabledEntry);
    if (enabled != devices.end()) std::iter_swap(entry, enabled);
  }
}

void NameDevices(BootOptionEntry& option, const LegacyDevOrderGroup& group, const BbsInfo& bbs) {
  option.legacyDevices.clear();
  for (const uint16_t entry : group.devices) {
    const uint16_t index = BbsIndexOf(entry);
    option.legacyDevices.push_back({index, GetLegacyDeviceName(bbs.devices[index], index, bbs.channels)});
  }
}

void PublishGroupCount(size_t count) {
  PublishCount(kLegacyGroupCount, count);
  PublishCount(kLegacyGroupSelector, 0);
}

}  // namespace

EFI_STATUS BuildLegacyGroups() {
  const std::optional<BbsInfo> bbs = GetBbsInfo();
  if (!bbs) return EFI_NOT_FOUND;
  uint32_t attributes = 0;
  const std::optional<Bytes> stored = ReadVariable(kLegacyDevOrderName, kLegacyDevOrderGuid, &attributes);
  const OptionOrder oldOrder = ReadOrder(kBootOrderName);
  if (!stored || oldOrder.empty()) {
    PublishGroupCount(0);
    return EFI_SUCCESS;
  }

  LegacyDevOrder unclaimed = LegacyDevOrder::Parse(*stored);
  unclaimed.LimitTo(bbs->devices.size());
  OptionOrder newOrder;
  std::vector<Binding> bindings;
  for (const uint16_t number : oldOrder) {
    BootOptionEntry* option = FindBootOption(number);
    if (!option) continue;
    if (option->IsLegacy()) {
      auto group = TakeGroup(unclaimed, *option, [&](const LegacyDevOrderGroup& candidate) {
        return LegacyGroupMatches(*option, bbs->devices[BbsIndexOf(candidate.devices.front())]);
      });
      if (!group && unclaimed.malformed) return EFI_VOLUME_CORRUPTED;
      if (!group) continue;
      bindings.push_back({option, std::move(*group)});
    }
    newOrder.push_back(number);
  }

  for (auto& [option, group] : bindings) {
    SettleDisabledDevices(group, *bbs);
    NameDevices(*option, group, *bbs);
  }
  WriteVariable(kLegacyDevOrderName, kLegacyDevOrderGuid, attributes, JoinGroups(bindings));
  WriteOrder(kBootOrderName, newOrder);
  PublishGroupCount(bindings.size());
  return EFI_SUCCESS;
}

std::optional<Bytes> ArrangeLegacyOrder(ByteSpan value) {
  const std::optional<BbsInfo> bbs = GetBbsInfo();
  if (!bbs) return std::nullopt;

  LegacyDevOrder unclaimed = LegacyDevOrder::Parse(value);
  unclaimed.LimitTo(bbs->devices.size());
  const Bytes current = GetVariableCopy(VariableIndex::LegacyDevOrder);
  std::vector<Binding> bindings;
  for (const uint16_t number : ReadOrder(kBootOrderName)) {
    BootOptionEntry* option = FindBootOption(number);
    if (!option || option->legacyDevices.empty()) continue;
    auto group = TakeGroup(unclaimed, *option, [option](const LegacyDevOrderGroup& candidate) {
      return Contains(candidate.devices, option->legacyDevices.front().bbsIndex);
    });
    if (!group && unclaimed.malformed) return std::nullopt;
    // A group that the value does not know stays as it is; otherwise its option would point into another's.
    if (!group) group = LegacyDevOrderGroup::Read(current, option->legacyGroupOffset);
    if (group) bindings.push_back({option, std::move(*group)});
  }

  Bytes arranged = JoinGroups(bindings);
  if (arranged != ReadVariable(kLegacyDevOrderName, kLegacyDevOrderGuid)) AnnounceStage(stage::kBootOrderChanged);
  return arranged;
}

BootOptionEntry* FindLegacyGroup(size_t n) {
  return FindIf(BootOptions().entries, [&n](const BootOptionEntry& option) { return option.IsLegacy() && n-- == 0; });
}

void SelectLegacyGroup(size_t n) {
  if (const BootOptionEntry* option = FindLegacyGroup(n)) gSelectedOption = option->number;
  ReselectLegacyGroup();
}

void ReselectLegacyGroup() {
  if (const BootOptionEntry* option = SelectedLegacyGroup()) {
    SetVariableNumber(VariableIndex::LegacyDeviceCount, option->legacyDevices.size());
  } else {
    gSelectedOption.reset();
  }
}

BootOptionEntry* SelectedLegacyGroup() { return gSelectedOption ? FindBootOption(*gSelectedOption) : nullptr; }

std::optional<LegacyDevOrderGroup> GetLegacyGroup(const BootOptionEntry& option) {
  return LegacyDevOrderGroup::Read(GetVariableCopy(VariableIndex::LegacyDevOrder), option.legacyGroupOffset);
}

std::optional<String> GetLegacyGroupName(const BootOptionEntry& option) {
  const std::optional<LegacyDevOrderGroup> group = GetLegacyGroup(option);
  if (!group) return std::nullopt;
  if (group->devices.empty() || option.legacyDevices.empty()) return option.description;

  const uint16_t first = group->devices.front();
  if (first == BootOptions().separator) return u"Disabled in BBS Order";
  const LegacyDeviceName* device =
      FindIf(option.legacyDevices, [first](const LegacyDeviceName& named) { return named.bbsIndex == first; });
  return device ? device->name : option.description;
}

void ResetLegacyGroupsState() { gSelectedOption = std::nullopt; }

const StateReset kStateReset{StateLayer::Engine, StateLife::Boot, ResetLegacyGroupsState,
                             [] { return !gSelectedOption; }};

}  // namespace orvo
