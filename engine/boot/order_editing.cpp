#include "engine/boot/order_editing.h"

#include <algorithm>

#include "engine/boot/boot_menu.h"
#include "engine/boot/legacy_groups.h"
#include "engine/engine.h"
#include "engine/variables/cache.h"

namespace orvo {
namespace {

constexpr size_t kSlotSize = sizeof(uint16_t);

void OrderToCacheForm(OptionList& list, MutableByteSpan order) {
  for (size_t offset = 0; const std::optional<uint16_t> number = LoadAt<uint16_t>(order, offset); offset += kSlotSize) {
    const BootOptionEntry* option = list.Find(*number);
    if (option && !option->IsActive() && !option->IsHidden()) StoreAt(order, offset, list.separator);
  }
}

// Keeps the enabled entries in front, and each of them in one slot only.
void ChangeSlot(std::vector<uint16_t>& slots, size_t position, uint16_t value, uint16_t separator) {
  const auto slot = slots.begin() + position;
  const auto holder = std::find(slots.begin(), slots.end(), value);
  if (*slot == value) return;

  if (value == separator) {
    *slot = separator;
    std::rotate(slot, slot + 1, slots.end());
  } else if (*slot != separator) {
    if (holder != slots.end()) *holder = *slot;
    *slot = value;
  } else if (holder != slots.end()) {
    std::rotate(holder, holder + 1, std::find(holder, slots.end(), separator));
  } else {
    *std::find(slots.begin(), slots.end(), separator) = value;
  }
}

std::optional<Bytes> ApplySlotChange(OptionList& list, ByteSpan cached, size_t offset, uint16_t value) {
  OptionOrder slots = list.Slots(cached);
  const size_t position = offset / kSlotSize;
  if (position >= slots.size() || (value != list.separator && !list.Find(value))) return std::nullopt;
  ChangeSlot(slots, position, value, list.separator);
  return ToBytes(ElementBytes(slots));
}

struct LegacySlot {
  LegacyDevOrderGroup group;
  size_t position;
};

std::optional<LegacySlot> FindLegacySlot(ByteSpan cached, size_t offset) {
  const BootOptionEntry* option = SelectedLegacyGroup();
  auto group = option ? LegacyDevOrderGroup::Read(cached, option->legacyGroupOffset) : std::nullopt;
  if (!group || offset < group->DevicesOffset() || offset >= group->EndOffset()) return std::nullopt;
  return LegacySlot{*group, (offset - group->DevicesOffset()) / kSlotSize};
}

EFI_STATUS RemoveOption(OptionList& list, uint16_t number, VariableIndex orderVariable, VariableIndex countVariable) {
  BootOptionEntry* option = list.Find(number);
  const Bytes cached = GetCachedVariable(orderVariable);
  if (!option || cached.empty()) return EFI_NOT_FOUND;
  if (option->IsLegacy()) return EFI_UNSUPPORTED;

  const size_t position = option - list.entries.data();
  list.deleted.push_back({position, std::move(*option)});
  list.entries.erase(list.entries.begin() + position);
  ReplaceCachedVariable(orderVariable, ToBytes(ElementBytes(list.Slots(cached))));
  return SetVariableNumber(countVariable, list.entries.size());
}

void RestoreDeleted(OptionList& list) {
  for (; !list.deleted.empty(); list.deleted.pop_back()) {
    auto& [position, entry] = list.deleted.back();
    list.entries.insert(list.entries.begin() + position, std::move(entry));
  }
}

}  // namespace

void BootOrderToCacheForm(std::span<uint8_t> order) { OrderToCacheForm(BootOptions(), order); }
void DriverOrderToCacheForm(std::span<uint8_t> order) { OrderToCacheForm(DriverOptions(), order); }

void LegacyOrderToCacheForm(std::span<uint8_t> order) {
  for (LegacyDevOrderGroup& group : LegacyDevOrder::Parse(order).groups) {
    std::replace_if(group.devices.begin(), group.devices.end(), IsDisabledEntry, BootOptions().separator);
    group.StoreDevices(order);
  }
}

std::optional<Bytes> ApplyBootOrderSlotChange(ByteSpan cached, size_t offset, uint16_t value) {
  return ApplySlotChange(BootOptions(), cached, offset, value);
}

std::optional<Bytes> ApplyDriverOrderSlotChange(ByteSpan cached, size_t offset, uint16_t value) {
  return ApplySlotChange(DriverOptions(), cached, offset, value);
}

std::optional<Bytes> ApplyLegacyOrderSlotChange(ByteSpan cached, size_t offset, uint16_t value) {
  std::optional<LegacySlot> slot = FindLegacySlot(cached, offset);
  if (!slot) return std::nullopt;
  ChangeSlot(slot->group.devices, slot->position, value, BootOptions().separator);
  Bytes changed = ToBytes(cached);
  slot->group.StoreDevices(changed);
  return changed;
}

uint16_t GetAdjacentLegacyOrderEntry(size_t offset, bool up) {
  const uint16_t separator = BootOptions().separator;
  const std::optional<LegacySlot> slot = FindLegacySlot(GetCachedVariable(VariableIndex::LegacyDevOrder), offset);
  if (!slot) return separator;

  const std::vector<uint16_t>& devices = slot->group.devices;
  const size_t position = slot->position;
  if (devices[position] == separator) return separator;
  if (up) return devices[position > 0 ? position - 1 : 0];
  const bool canMoveDown = position + 1 < devices.size() && devices[position + 1] != separator;
  return devices[canMoveDown ? position + 1 : position];
}

EFI_STATUS DeleteBootOption(uint16_t number) {
  EFI_STATUS status = RemoveOption(BootOptions(), number, VariableIndex::BootOrder, VariableIndex::BootOptionCount);
  if (!EFI_ERROR(status)) status = SetVariableNumber(VariableIndex::BootMenuItemCount, CountBootMenuItems());
  if (!EFI_ERROR(status)) ShowEngineMessageBox(u"SUCCESS", u"Boot Option Deleted Successfully");
  return status;
}

EFI_STATUS DeleteDriverOption(uint16_t number) {
  const EFI_STATUS status =
      RemoveOption(DriverOptions(), number, VariableIndex::DriverOrder, VariableIndex::DriverOptionCount);
  if (!EFI_ERROR(status)) ShowEngineMessageBox(u"SUCCESS", u"Driver Deleted Successfully");
  return status;
}

void RestoreDeletedOptions() {
  RestoreDeleted(BootOptions());
  RestoreDeleted(DriverOptions());
}

}  // namespace orvo
