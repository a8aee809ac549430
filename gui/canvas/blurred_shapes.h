// The blurred coverage of the shapes drawn last. A widget's shadow is drawn again with every change of its content,
// while its shape seldom changes; the coverage depends on nothing but what a shape's key holds, so a kept one is the
// same to the pixel as one made afresh.
#pragma once

#include "gui/canvas/rasterizer.h"

namespace orvo {

// The coverage of the path inside `bounds`, blurred by the radius; its bounds are empty when memory is short. It stays
// valid until the next call.
const CoverageMask& BlurredCoverage(const Path& path, float strokeWidth, const Transform& transform, const Rect& bounds,
                                    int radius, bool outerOnly);

void ResetBlurredShapesState();

}  // namespace orvo
