#include "engine/boot/boot_menu.h"

#include <algorithm>

#include "base/containers.h"
#include "base/state_reset.h"
#include "engine/boot/boot_screen.h"
#include "engine/boot/launch.h"
#include "engine/boot/legacy_groups.h"
#include "engine/forms/setup_entry.h"
#include "engine/input/post_requests.h"
#include "engine/strings/hii_strings.h"
#include "engine/variables/cache.h"

namespace orvo {
namespace {

BootMenuList gBootMenu;

OptionOrder CachedBootOrder() { return LoadArray<uint16_t>(GetVariableCopy(VariableIndex::BootOrder)); }

// The cached order only knows how many options are disabled, not which: those follow in the order of the list.
OptionOrder OptionsInMenuOrder(MenuOrder order) {
  OptionOrder numbers;
  if (order == MenuOrder::BootOrder) {
    numbers = CachedBootOrder();
    const auto firstDisabled = std::find(numbers.begin(), numbers.end(), BootOptions().separator);
    if (firstDisabled == numbers.end()) return numbers;
    numbers.erase(firstDisabled, numbers.end());
  }
  for (const BootOptionEntry& option : BootOptions().entries) {
    if (!Contains(numbers, option.number)) numbers.push_back(option.number);
  }
  return numbers;
}

size_t ItemCountOf(const BootOptionEntry& option) { return option.IsLegacy() ? option.legacyDevices.size() : 1; }

bool IsLegacyDeviceDisabled(const BootMenuTarget& target, DisabledBy rule) {
  const std::optional<LegacyDevOrderGroup> group = GetLegacyGroup(*target.option);
  if (!group || target.device >= group->devices.size()) return true;
  if (rule == DisabledBy::Attributes) return IsDisabledEntry(group->devices[target.device]);
  return !Contains(group->devices, target.option->legacyDevices[target.device].bbsIndex);
}

}  // namespace

uint16_t CountBootMenuItems() {
  size_t count = 0;
  for (const BootOptionEntry& option : BootOptions().entries) count += ItemCountOf(option);
  return static_cast<uint16_t>(count);
}

std::optional<BootMenuTarget> FindBootMenuItem(size_t item, MenuOrder order) {
  for (const uint16_t number : OptionsInMenuOrder(order)) {
    BootOptionEntry* option = FindBootOption(number);
    if (!option) return std::nullopt;
    if (item < ItemCountOf(*option)) return BootMenuTarget{option, item};
    item -= ItemCountOf(*option);
  }
  return std::nullopt;
}

std::optional<String> GetBootMenuItemName(size_t item, MenuOrder order) {
  const std::optional<BootMenuTarget> target = FindBootMenuItem(item, order);
  if (!target) return std::nullopt;
  const BootOptionEntry& option = *target->option;
  return option.IsLegacy() ? option.legacyDevices[target->device].name : option.description;
}

bool IsBootMenuItemDisabled(size_t item, MenuOrder order, DisabledBy rule) {
  const std::optional<BootMenuTarget> target = FindBootMenuItem(item, order);
  if (!target) return true;
  const BootOptionEntry& option = *target->option;
  const bool enabled = rule == DisabledBy::Attributes ? option.IsActive() : Contains(CachedBootOrder(), option.number);
  return !enabled || (option.IsLegacy() && IsLegacyDeviceDisabled(*target, rule));
}

BootMenuList& BootMenu() { return gBootMenu; }

EFI_STATUS BuildBootMenuItems() {
  PrepareToEnterSetup();
  const uint16_t count = CountBootMenuItems();
  PublishCount(kBootNowCount, count);
  const EFI_STATUS status = BuildVariableCache(&gVariables.standardDefaults);
  if (EFI_ERROR(status)) return status;

  ResetTextGeometry();
  gBootMenu.items.clear();
  for (uint32_t item = 0; item < count; ++item) {
    gBootMenu.items.push_back({GetBootMenuItemName(item, MenuOrder::BootOrder).value_or(u""), item});
  }
  return status;
}

EFI_STATUS ChooseBootMenuItem(ShowPostMenuFunction* showMenu) {
  std::vector<PostMenuEntry> entries;
  for (const auto& [name, item] : gBootMenu.items) {
    const bool hidden = name.empty() || IsBootMenuItemDisabled(item, MenuOrder::BootOrder);
    entries.push_back({hidden ? PostMenuEntry::kHiddenToken : SharedStringAllLanguages(gEngine.hiiHandle, name)});
  }
  entries.push_back({TokenOf(Str::EnterSetup)});

  uint16_t chosen = 0;
  gBootMenu.chosenBootMenuItem = 0;
  const EFI_STATUS status = showMenu(gEngine.hiiHandle, TokenOf(Str::SelectBootDevice), TokenOf(Str::BootMenuHelp),
                                     entries.data(), static_cast<uint16_t>(entries.size()), &chosen);
  if (EFI_ERROR(status)) return status;
  if (chosen < gBootMenu.items.size()) {
    gBootMenu.chosenBootMenuItem = chosen;
  } else {
    gPostRequests.setupRequested = true;
  }
  return status;
}

void LaunchBootMenuSelection() {
  if (gPostRequests.setupRequested) return;
  const uint16_t chosen = gBootMenu.chosenBootMenuItem;
  LaunchBootMenuItem(chosen, MenuOrder::BootOrder);
  for (size_t item = 0; item < gBootMenu.items.size(); ++item) {
    if (item == chosen || IsBootMenuItemDisabled(item, MenuOrder::BootOrder)) continue;
    LaunchBootMenuItem(item, MenuOrder::BootOrder);
  }
}

void ResetBootMenuState() { gBootMenu = {}; }

const StateReset kStateReset{StateLayer::Engine, StateLife::Boot, ResetBootMenuState,
                             [] { return AreDefault(gBootMenu); }};

}  // namespace orvo
