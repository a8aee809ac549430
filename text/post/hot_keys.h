// The keys that can be pressed during POST: DEL, F2 or '.' for setup, F8 for the boot menu, TAB for the messages
// behind the logo, and those that Key#### variables bind to boot options.
#pragma once

namespace orvo {

// The default of kHookPollHotKeys. Acts on the first waiting key and drops the others.
void PostHotKeyHandler();

// Runs that hook twice a second, until the boot flow takes the polling over.
void StartPostHotKeyTimer();
void StopPostHotKeyTimer();

// Stops the hot key poll and forgets what it announced, as at power-on.
void ResetHotKeysState();

}  // namespace orvo
