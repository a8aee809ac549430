// The composition root: connects the interfaces that the lower layers declare to the layers above them.
#pragma once

namespace orvo {

void WireDriver();

}  // namespace orvo
