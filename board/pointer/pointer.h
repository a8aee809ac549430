// The one pointer that all of the board's mice and tablets move.
#pragma once

#include <cstdint>

namespace orvo {

struct PointerInput {
  static constexpr int32_t kAbsoluteRange = 0x8000;

  bool absolute;  // x and y are a place from 0 to kAbsoluteRange - 1, and not a movement in pixels.
  int32_t x;
  int32_t y;
  uint8_t buttons;  // As in a HID report: left, right and middle from bit 0.
  int8_t wheel;     // Positive is up.
};

// Called at TPL_NOTIFY or below.
void ReportPointerInput(const PointerInput& input);

}  // namespace orvo
