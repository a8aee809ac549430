// What happens when the user changes a question's value, or activates a link or an action.
#pragma once

#include "pages/model/item.h"

namespace orvo {

void ActivateQuestion(ItemDescriptor& item, EventValue value);

// Shows what a change, or a driver that heard of it, may have done to the other rows.
void RefreshAfterChange();

}  // namespace orvo
