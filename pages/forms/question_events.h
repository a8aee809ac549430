// What happens when the user changes a question's value, or activates a link or an action.
#pragma once

#include "pages/model/item.h"

namespace orvo {

void ActivateQuestion(ItemDescriptor& item, EventValue value);

// Asks the driver of an interactive question about the value now in the cache. After a refusal the old value is back.
bool IsChangeAccepted(const SetupControl& control);

// Shows what a change, or a driver that heard of it, may have done to the other rows.
void RefreshAfterChange();

}  // namespace orvo
