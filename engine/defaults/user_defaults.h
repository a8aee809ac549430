// The user defaults: a copy of the settings that the user keeps in a variable of its own and can return to.
#pragma once

namespace orvo {

// Tells the user when the copy cannot be stored.
void SaveUserDefaults();

// Puts the copy into the cache. The passwords stay as they are.
void RestoreUserDefaults();

}  // namespace orvo
