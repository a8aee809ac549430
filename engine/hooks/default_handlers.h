// The engine's own handlers for the hooks that concern neither a screen nor the keyboard.
#pragma once

namespace orvo {

// Offers the operating system to request setup for the next boot, and honours such a request (UEFI 2.10, 8.5.4).
void HandleOsIndications();

// Makes the tabs of the main formset top-level pages, and keeps the pages that are no tabs out of the menus.
void SetupControlsLoadedDefault();

}  // namespace orvo
