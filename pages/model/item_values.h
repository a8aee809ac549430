// What an item shows, which choices or limits it has, and whether it can be used.
#pragma once

#include "pages/model/item.h"

namespace orvo {

// Empty when there is nothing to show.
Bytes GetItemDisplayValue(ItemDescriptor& item);
ValueOptions BuildValueOptions(ItemDescriptor& item);
ControlState GetItemState(const ItemDescriptor& item);
bool IsItemInteractive(const ItemDescriptor& item);

}  // namespace orvo
