// The POST screen: either text under a small logo or, in a quiet boot, the board's large logo.
#pragma once

namespace orvo {

// Sets the screen up once the consoles exist, asks for the boot password and starts polling the hot keys.
void InitPostScreen();
bool IsPostScreenStarted();
void CompleteConsoleStartup();

bool ShowsQuietBootLogo();

// Clears the console and draws the small logo with the messages below it.
void DrawBootLogo();
// The same in place of whatever the graphics screen shows, which the operating system is told.
void ShowTextPostScreen();

// Off while setup runs, so that no driver writes over it.
void EnablePostOutput(bool enabled);
bool IsPostOutputEnabled();

// The default of kHookDriverEntry.
void DriverEntryDefault();

// Forgets the POST screen, its messages, progress bar and images, as at power-on.
void ResetPostScreenState();

}  // namespace orvo
