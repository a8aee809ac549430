// The small card that appears over the "Search on FAQ" button of either mode.
#pragma once

#include "pages/model/navigation.h"

namespace orvo {

void BuildFaqPopup(PageId popup);

// Shows the card when the pointer enters the button or the button is activated, and hides it when either leaves.
void HandleFaqButton(PageId popup, const ItemEvent& event);

}  // namespace orvo
