// Binds each legacy boot option to its group of devices in LegacyDevOrder (Compatibility Support Module 0.98).
#pragma once

#include <optional>

#include "base/bytes.h"
#include "engine/boot/boot_options.h"
#include "engine/boot/legacy_dev_order.h"

namespace orvo {

// Names the devices of every group, and drops from BootOrder the legacy options that have no group.
EFI_STATUS BuildLegacyGroups();

// Puts the groups of a LegacyDevOrder value, such as the default one, into the order of their options in BootOrder and
// points the options at them. Nothing when the value is malformed or there is no legacy BIOS.
std::optional<Bytes> ArrangeLegacyOrder(ByteSpan value);

// The n-th legacy option of the list, or null.
BootOptionEntry* FindLegacyGroup(size_t n);

// Makes the n-th legacy option the group that the legacy order page edits, and gives the page its device count.
void SelectLegacyGroup(size_t n);

// Gives the page that count again after the cache was reloaded; forgets a selection whose option is gone.
void ReselectLegacyGroup();

// Null while none is selected.
BootOptionEntry* SelectedLegacyGroup();

// The option's group as setup has it now; nothing when that is malformed.
std::optional<LegacyDevOrderGroup> GetLegacyGroup(const BootOptionEntry& option);

// The name of the group's first device.
std::optional<String> GetLegacyGroupName(const BootOptionEntry& option);

// Forgets the selected legacy group, as at power-on.
void ResetLegacyGroupsState();

}  // namespace orvo
