// The composition root: connects the interfaces that the lower layers declare to the layers above them.
#pragma once

namespace orvo {

void WireDriver();

// Puts every upward call back to its default, as before the entry. The hook table belongs to engine/hooks.
void UnwireDriver();

}  // namespace orvo
