// Turns the state of the board's pointer device into reports of what changed.
#pragma once

#include <optional>

#include "gui/canvas/geometry.h"
#include "uefi/board/pointer_device.h"

namespace orvo {

struct PointerReport {
  Point position;
  bool left = false;
  bool right = false;
  bool third = false;
  bool wheelUp = false;
  bool wheelDown = false;
};

class PointerAdapter {
 public:
  // Takes the device's present state as the starting point.
  explicit PointerAdapter(PointerDeviceProtocol* device);

  PointerDeviceProtocol* GetDevice() const { return device_; }

  // Lets the device catch up with its hardware.
  void Update();
  // Nothing when neither the position nor the buttons changed.
  std::optional<PointerReport> Poll();

 private:
  Point ReadPosition();
  PointerButton ReadButtons();

  PointerDeviceProtocol* device_;
  Point position_;
  PointerButton buttons_;
};

}  // namespace orvo
