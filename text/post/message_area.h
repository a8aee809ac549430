// The scrolling area below the logo in which other drivers' POST messages appear.
#pragma once

#include "base/strings.h"
#include "text/screen/colors.h"

namespace orvo {

struct PostMessageArea {
  size_t top = 0;
  size_t bottomLimit = 24;  // The first row below the area.
  size_t rightLimit = 80;   // The first column right of it.
  size_t row = 0;           // Where the next message goes.
  size_t column = 0;
  bool placed = false;  // Until the logo is drawn, messages only collect in the screen buffer.
  TextAttribute attribute = attribute::kKeep;
  bool operator==(const PostMessageArea&) const = default;
};

inline constinit PostMessageArea gPostMessages;

enum class PostMessageLayout {
  Line,    // Stays inside the area, and leaves the cursor at the start of the next row.
  Append,  // May use the whole screen, and leaves the cursor behind the text.
};

void WritePostMessage(StringView text, PostMessageLayout layout);

void ScrollPostMessageArea();

// Lays the messages out again after the screen, which had `oldColumns`, has become narrower.
void NarrowPostScreen(size_t oldColumns);

// Moves the messages written so far below the logo, keeping the newest, and shows them. Later calls only show them.
void PlacePostMessageArea(size_t firstFreeRow);

}  // namespace orvo
