// The function keys of the text forms browser, and the areas of its screen that answer to the pointer.
#pragma once

#include "text/popups/action_reader.h"

namespace orvo {

bool IsTextHotKey(const ActionRecord& action);

// Each clears an action that it has acted on.
bool HandleTextHotKey(ActionRecord& action);
bool HandleClickArea(ActionRecord& action);

}  // namespace orvo
