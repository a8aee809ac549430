// The boot order page: the stored BootOrder as tiles that the user drags. It writes the variable itself, when closed.
#pragma once

namespace orvo {

void ShowBootOrderPage();

// Writes BootOrder if a tile was moved.
void SaveDraggedBootOrder();

}  // namespace orvo
