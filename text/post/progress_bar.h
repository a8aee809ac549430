// The progress bar under the quiet-boot logo.
#pragma once

#include "text/post/graphics_screen.h"

namespace orvo {

class PostProgressBar {
 public:
  bool operator==(const PostProgressBar&) const = default;
  // The width is rounded down to a whole number of pixels for each step. A bar has at least one step.
  void Create(PixelRect area, size_t steps);
  bool IsActive() const { return active_; }

  // The logo screen has come up: a bar that exists takes a step and appears.
  void Show();
  void Step();

 private:
  void Draw() const;

  PixelRect area_;
  size_t stepWidth_ = 0;
  size_t filledWidth_ = 0;
  bool active_ = false;
  bool shown_ = false;
};

inline constinit PostProgressBar gPostProgressBar;

}  // namespace orvo
