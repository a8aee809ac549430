// Polls the pointer device and reports a move or a change of buttons; over another driver's window the buttons are its
// own.
#include "gui/input/pointer_adapter.h"

#include "gui/embedded/embedded_window.h"

namespace orvo {

PointerAdapter::PointerAdapter(PointerDeviceProtocol* device) : device_(device) {
  Update();
  position_ = ReadPosition();
  buttons_ = ReadButtons();
}

void PointerAdapter::Update() { device_->Update(device_); }

Point PointerAdapter::ReadPosition() {
  Point position = position_;
  int32_t z = 0;
  device_->GetPosition(device_, &position.x, &position.y, &z);
  return position;
}

PointerButton PointerAdapter::ReadButtons() {
  PointerButton buttons = PointerButton::None;
  device_->GetButton(device_, &buttons);
  return buttons;
}

std::optional<PointerReport> PointerAdapter::Poll() {
  Update();
  const Point position = ReadPosition();
  // Over another driver's window the buttons are that driver's.
  const PointerButton buttons = RouteEmbeddedWindowPointer(position) ? PointerButton::None : ReadButtons();
  if (position == position_ && buttons == buttons_) return std::nullopt;

  position_ = position;
  buttons_ = buttons;
  return PointerReport{.position = position,
                       .left = buttons == PointerButton::Left,
                       .right = buttons == PointerButton::Right,
                       .third = buttons == PointerButton::Third,
                       .wheelUp = buttons == PointerButton::WheelUp,
                       .wheelDown = buttons == PointerButton::WheelDown};
}

}  // namespace orvo
