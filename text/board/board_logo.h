// This board's quiet-boot screen: its logo, the hot-key hint, and the graphics mode that suits the monitor.
#pragma once

namespace orvo {

// Also hands the logo to the operating system, when it is shown in the monitor's own resolution.
void DrawBoardLogo();

// On a 4K screen the platform's font is too small to read, so there the hint is a picture.
void DrawLargeScreenHint();

// These take the hint away again when the board has switched it off.
void HideHotKeyHint();
void HideLargeScreenHint();

// Blackens the screen; with the native-resolution logo, in the mode that comes closest to the monitor's own.
void SetEdidGraphicsMode();

}  // namespace orvo
