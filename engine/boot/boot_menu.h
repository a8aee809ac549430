// The boot options as a flat list of menu items, in which a legacy option is replaced by the devices of its group.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "base/strings.h"
#include "engine/boot/boot_options.h"
#include "uefi/board/post_services.h"

namespace orvo {

enum class MenuOrder { List, BootOrder };

// What makes an item count as disabled: the option's attributes, or its absence from the order as edited in setup.
enum class DisabledBy { Attributes, EditedOrder };

struct BootMenuTarget {
  BootOptionEntry* option;
  size_t device;  // The position in option->legacyDevices; 0 for a UEFI option.
};

uint16_t CountBootMenuItems();
std::optional<BootMenuTarget> FindBootMenuItem(size_t item, MenuOrder order);
std::optional<String> GetBootMenuItemName(size_t item, MenuOrder order);
bool IsBootMenuItemDisabled(size_t item, MenuOrder order, DisabledBy rule = DisabledBy::Attributes);

struct BootMenuItem {
  String name;
  uint32_t index;
  bool operator==(const BootMenuItem&) const = default;
};

// The menu asked for at POST. Its items are in MenuOrder::BootOrder.
struct BootMenuList {
  std::vector<BootMenuItem> items;
  uint16_t chosenBootMenuItem = 0;
  bool operator==(const BootMenuList&) const = default;
};

BootMenuList& BootMenu();

// Runs the steps before setup (the password check among them), rebuilds the variable cache and fills BootMenu().
EFI_STATUS BuildBootMenuItems();

// Lets the user choose with `showMenu`, and returns its status. Without a choice, the chosen item is the first. A last
// entry requests setup.
EFI_STATUS ChooseBootMenuItem(ShowPostMenuFunction* showMenu);

// Boots the chosen item and then every other enabled one, unless setup has been requested.
void LaunchBootMenuSelection();

// Forgets the boot menu items, as at power-on.
void ResetBootMenuState();

}  // namespace orvo
