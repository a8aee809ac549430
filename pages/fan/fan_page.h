// The fan tuning page: for each fan a choice of profiles, and a curve whose points can be dragged. What is chosen
// reaches the fan at once, and NVRAM with the next save.
#pragma once

#include "pages/model/item.h"

namespace orvo {

// Builds the page anew from the settings as edited so far, and shows it.
void OpenFanTuningPage();

// The handler of the buttons that lead to the page, with their tooltip.
void OnFanPageButton(ItemDescriptor& button, const ItemEvent& event);

// F6, which works on the advanced and the easy-mode page only.
void OnFanPageHotKey();

// Goes back to the first fan, as at power-on.
void ResetFanPageState();

}  // namespace orvo
