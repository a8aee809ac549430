#include "engine/boot/order_saving.h"

#include <algorithm>
#include <utility>

#include "base/containers.h"
#include "base/nvram.h"
#include "engine/boot/legacy_bios.h"
#include "engine/boot/legacy_dev_order.h"
#include "engine/engine.h"
#include "engine/variables/cache.h"

namespace orvo {
namespace {

// Keeps the first failure of a series of writes.
class Outcome {
 public:
  void Add(EFI_STATUS status) {
    if (!EFI_ERROR(status_)) status_ = status;
  }
  void AddDeletion(EFI_STATUS status) { Add(status == EFI_NOT_FOUND ? EFI_SUCCESS : status); }
  EFI_STATUS Status() const { return status_; }

 private:
  EFI_STATUS status_ = EFI_SUCCESS;
};

EFI_STATUS StoreAttributes(const BootOptionEntry& option) {
  std::optional<Bytes> variable = ReadVariable(option.variableName.c_str(), EFI_GLOBAL_VARIABLE);
  if (!variable || !StoreAt(*variable, 0, option.attributes)) return EFI_SUCCESS;
  return WriteVariable(option.variableName.c_str(), EFI_GLOBAL_VARIABLE, kStored, *variable);
}

// A disabled option stays in the stored order, but is inactive.
void FillDisabledSlots(const OptionList& list, OptionOrder& slots) {
  for (const BootOptionEntry& option : list.entries) {
    const auto slot = std::find(slots.begin(), slots.end(), list.separator);
    if (slot != slots.end() && !option.IsActive() && !option.IsHidden()) *slot = option.number;
  }
}

EFI_STATUS SaveOrder(OptionList& list, VariableIndex cached, const char16_t* name, const EFI_GUID* changedStage) {
  if (!list.complete) return EFI_SUCCESS;

  Outcome outcome;
  OptionOrder order = list.Slots(GetCachedVariable(cached));
  for (BootOptionEntry& option : list.entries) {
    if (!option.IsHidden()) {
      option.attributes &= ~kLoadOptionActive;
      if (Contains(order, option.number)) option.attributes |= kLoadOptionActive;
    }
    outcome.Add(StoreAttributes(option));
  }
  for (const OptionList::Deleted& deleted : std::exchange(list.deleted, {})) {
    outcome.AddDeletion(DeleteVariable(deleted.entry.variableName.c_str(), EFI_GLOBAL_VARIABLE));
  }

  FillDisabledSlots(list, order);
  if (changedStage && order != ReadOrder(name)) AnnounceStage(*changedStage);
  outcome.Add(WriteOrder(name, order));
  return outcome.Status();
}

// Turns a group's cache form into its stored form, and adds the paths of its disabled devices to `paths`.
void MarkDisabledDevices(const BootOptionEntry& option, const BbsInfo& bbs, LegacyDevOrderGroup& group,
                         ByteWriter& paths) {
  for (const LegacyDeviceName& device : option.legacyDevices) {
    const auto slot = std::find(group.devices.begin(), group.devices.end(), BootOptions().separator);
    if (slot == group.devices.end() || Contains(group.devices, device.bbsIndex)) continue;
    *slot = kLegacyDeviceDisabled | device.bbsIndex;
    if (device.bbsIndex >= bbs.devices.size()) continue;
    if (const auto path = DevicePath::OfHandle(bbs.devices[device.bbsIndex].DeviceHandle)) paths.Append(path->View());
  }
}

}  // namespace

EFI_STATUS SaveBootOrder() {
  return SaveOrder(BootOptions(), VariableIndex::BootOrder, kBootOrderName, &stage::kBootOrderChanged);
}

EFI_STATUS SaveDriverOrder() {
  return SaveOrder(DriverOptions(), VariableIndex::DriverOrder, kDriverOrderName, nullptr);
}

EFI_STATUS SaveLegacyDevOrder() {
  const std::optional<BbsInfo> bbs = GetBbsInfo();
  if (!bbs) return EFI_SUCCESS;

  const Bytes edited = GetCachedVariable(VariableIndex::LegacyDevOrder);
  Bytes cacheForm;
  Bytes storedForm;
  ByteWriter disabledPaths;
  for (const uint16_t number : ReadOrder(kBootOrderName)) {
    BootOptionEntry* option = FindBootOption(number);
    if (!option) break;
    if (option->legacyDevices.empty()) continue;
    auto group = LegacyDevOrderGroup::Read(edited, option->legacyGroupOffset);
    if (!group) break;
    option->legacyGroupOffset = group->AppendTo(cacheForm);
    MarkDisabledDevices(*option, *bbs, *group, disabledPaths);
    group->AppendTo(storedForm);
  }
  if (storedForm.empty()) return EFI_SUCCESS;
  ReplaceCachedVariable(VariableIndex::LegacyDevOrder, cacheForm);

  uint32_t attributes = kStored;
  const std::optional<Bytes> previous = ReadVariable(kLegacyDevOrderName, kLegacyDevOrderGuid, &attributes);
  if (previous && *previous != storedForm) AnnounceStage(stage::kBootOrderChanged);
  Outcome outcome;
  outcome.Add(WriteVariable(kLegacyDevOrderName, kLegacyDevOrderGuid, attributes, storedForm));
  outcome.AddDeletion(WriteVariable(kDisabledDevsName, kBootManagerGuid, kStoredPrivately, disabledPaths.View()));
  return outcome.Status();
}

}  // namespace orvo
