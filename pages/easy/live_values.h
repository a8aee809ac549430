// The readings of the easy-mode page that follow the sensors: fans, voltage and temperatures.
#pragma once

#include "pages/model/item.h"

namespace orvo {

// While the page is built.
void BuildJxFanRows();

// These need the page's widgets.
void StartLiveValues();
void UpdateFanSpinners(bool run);
void OnLiveValuesTimer(ItemDescriptor& timer, const ItemEvent& event);

// Shows the processor fan's live curve. Does nothing before the page was first shown.
void RefreshFanPreview();

// Forgets the live readings, as at power-on.
void ResetLiveValuesState();

}  // namespace orvo
