// Reads the board's key-code protocol for the POST hot keys and the text pop-ups.
#pragma once

#include <optional>

#include "uefi/board/key_code.h"

namespace orvo {

// The next waiting key. Absent when there is none, or no keyboard; a mere change of the modifiers is no key.
std::optional<KeyEvent> ReadWaitingKey();

// The same, dropping the keys queued behind it, so that a key that is held down does not act long after its release.
std::optional<KeyEvent> ReadFirstKey();

// ReadFirstKey for up to 50 ms. It polls, so it also works at TPL_CALLBACK, where waiting for an event is refused.
std::optional<KeyEvent> ReadKeyWithTimeout();

}  // namespace orvo
