// Lets the window of another driver (an on-screen keyboard, for instance) live inside the view tree. That driver
// draws through a graphics-output proxy into the picture of a frame widget, and reads a pointer proxy that answers
// only while the pointer is over its window. Without such a driver these functions do nothing.
#pragma once

#include "gui/canvas/geometry.h"
#include "uefi/board/embedded_window_host.h"

namespace orvo {

class CViewNode;

// Finds the host and makes the frame, unless that is done.
EFI_STATUS OpenEmbeddedWindow();
void ShowEmbeddedWindow();
// For the button of the pages, and for page switches.
EFI_STATUS ToggleEmbeddedWindow();
// At the end of a visit, before the root window closes.
void ReleaseEmbeddedWindow();

// Whether ToggleEmbeddedWindow showed it.
bool EmbeddedWindowShown();
// Whether a driver offers a window.
bool EmbeddedWindowAvailable();
// Hides a window that the toggle showed, or shows it again in front; for the pages that do not want it meanwhile.
void SetEmbeddedWindowSuspended(bool suspended);
// The frame's node; null until the window is opened.
CViewNode* EmbeddedWindowNode();

// For a click on an edit box: opens the window in that mode and brings it to the front.
void ShowEmbeddedWindowForEdit(EmbeddedInputMode mode);
// Hides a window that only an edit box wanted.
void HideEmbeddedWindowAfterEdit();
// The user is handling the frame, so a release there does not end an edit.
bool EmbeddedWindowInUse();

// True when the host takes the pointer at that position.
bool RouteEmbeddedWindowPointer(Point position);

// Forgets another driver's window without calling it, as at power-on.
void ResetEmbeddedWindowState();

}  // namespace orvo
