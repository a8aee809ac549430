// What the elements of a view tree tell each other.
#pragma once

#include <cstdint>

namespace orvo {

// Sent to an element's OnNotify, mostly by a control to the containers around it.
enum class Notice : uint32_t {
  Relink = 3,  // put the children back in their layout's order
  MoveLeft = 0x9006,
  MoveRight = 0x9007,
  MoveUp = 0x9008,
  MoveDown = 0x9009,
  ShowFocusedItem = 0x900C,
  NextField = 0x900D,
  Collapse = 0x900E,
  Expand = 0x900F,
  PageUp = 0x9010,
  PageDown = 0x9011,
  MoveToFirst = 0x9012,
  MoveToLast = 0x9013,
  FocusEntered = 0x10001,
  FocusLeft = 0x10002,
  PointerEntered = 0x10003,
  PointerLeft = 0x10004,
  Repaint = 0x10009,
};

// What changed about a node. A change listener hears every change that shares a bit with its mask.
enum class NodeChange : uint32_t {
  X = 1,
  Y = 2,
  Width = 4,
  Height = 8,
  Size = Width | Height,
  Content = 16,
  BroughtToFront = Content | X,
  Relaid = Content | Y,
};

}  // namespace orvo
