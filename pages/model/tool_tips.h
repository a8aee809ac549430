// The hints that appear under the pointer on the buttons of the bars.
#pragma once

#include "pages/model/item.h"

namespace orvo {

// Shows the hint when the pointer enters and hides it when the pointer leaves. True when the event is the button's
// activation, which is left to the caller.
bool HandleToolTip(const ItemEvent& event, Str hint);

}  // namespace orvo
