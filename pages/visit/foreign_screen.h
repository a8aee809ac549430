// Lends the screen and the pointer to another program, such as a boot option.
#pragma once

#include <cstdint>

namespace orvo {

// At the end of its scope the graphics mode, the picture and the pointer are setup's again.
class ForeignScreen {
 public:
  ForeignScreen();
  ~ForeignScreen();
  ForeignScreen(const ForeignScreen&) = delete;
  ForeignScreen& operator=(const ForeignScreen&) = delete;
};

// Draws the whole screen again, after another driver may have written on it.
void RepaintScreen();

}  // namespace orvo
