// The colour settings that the text controls and pop-ups start from.
#pragma once

#include "base/state_reset.h"
#include "engine/hooks/text_colors.h"

namespace orvo {

// What the default handler hands out. The forms browser adapts it to each frame while it makes that frame's controls.
inline constinit TextColorSettings gDefaultTextColors;
inline void ResetDefaultTextColors() { gDefaultTextColors = {}; }
inline const StateReset kDefaultTextColorsReset{StateLayer::Text, StateLife::Boot, ResetDefaultTextColors,
                                                [] { return AreDefault(gDefaultTextColors); }};

// Runs kHookGetColors.
TextColorSettings GetSetupColors();
void GetSetupColorsDefault(TextColorSettings& colors);

}  // namespace orvo
