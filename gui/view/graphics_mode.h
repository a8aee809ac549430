// The graphics mode that the toolkit lays its screens out for.
#pragma once

namespace orvo {

// Switches the graphics output to the first mode that is as wide as the layout, if it has one.
void SelectGopMode1024();

}  // namespace orvo
