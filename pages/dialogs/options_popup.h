// The pop-up that lets the user pick one of a list of texts.
#pragma once

#include <optional>
#include <vector>

#include "base/strings.h"
#include "uefi/board/post_services.h"

namespace orvo {

// The position of the chosen line; nothing when the user left without choosing.
std::optional<size_t> RunOptionsPopup(String title, String help, std::vector<String> lines);

// For the engine protocol.
ShowPostMenuFunction GraphicalOptionsPopup;

// Forgets the pop-up's last choice, as at power-on.
void ResetOptionsPopupState();

}  // namespace orvo
