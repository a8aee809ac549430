// The easy mode's choice among the overclocking profiles that the memory modules carry.
#pragma once

#include "pages/model/item.h"

namespace orvo {

// Fills the combo box and its label from the board's provider; with `reset`, as no profile being active.
void ShowMemoryProfile(bool reset);

void OnMemoryProfileEvent(ItemDescriptor& choice, const ItemEvent& event);

}  // namespace orvo
