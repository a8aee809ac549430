// The board's pointer device.
#pragma once

#include "uefi/board/pointer_device.h"

namespace orvo::fake {

struct PointerDevice {
  PointerDevice();

  int32_t x = 0;
  int32_t y = 0;
  PointerButton button = PointerButton::None;
  size_t updates = 0;
  PointerDeviceProtocol protocol{};
};

PointerDevice& Pointer();

// Each lets the running program (see machine.h) see the change. A wheel step lasts for one reading.
void MovePointer(int32_t x, int32_t y);
void SetButton(PointerButton button);
void Click(int32_t x, int32_t y, PointerButton button = PointerButton::Left);
void Drag(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY);

}  // namespace orvo::fake
