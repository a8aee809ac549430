// The easy mode's boot priority: a tile for each enabled boot option, reordered by dragging.
#pragma once

namespace orvo {

// Makes the tiles anew from the cached BootOrder.
void FillJxBootStrip();

// A tile has been dropped.
void OnJxBootStripEvent();

// Puts the dragged order into the cache, unless the cached order has changed since the tiles were made.
void CommitJxBootOrder();
void DropJxBootOrderEdits();

// Enlarges the strip over the tuning panel, or shrinks it again.
void SwitchBootPanel();

// Forgets an edited boot order, as at power-on.
void ResetBootStripState();

}  // namespace orvo
