// The pop-up that asks whether to update from a storage device or from the internet.
#pragma once

namespace orvo {

void ShowUpdateMethodPage();

// Forgets the chosen update method, as at power-on.
void ResetUpdateMethodState();

}  // namespace orvo
