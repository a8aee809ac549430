// The interfaces through which the input manager hands out input and work.
#pragma once

#include <cstdint>

#include "engine/input/setup_action.h"
#include "gui/canvas/geometry.h"

namespace orvo {

class CKeyListener {
 public:
  virtual void OnKey(SetupAction action) = 0;

 protected:
  ~CKeyListener() = default;
};

// Positions are in screen pixels.
class CPointerListener {
 public:
  virtual void OnMove(Point /*position*/) {}
  virtual void OnLeftDown(Point /*position*/) {}
  virtual void OnLeftUp(Point /*position*/) {}
  virtual void OnRightDown(Point /*position*/) {}
  virtual void OnRightUp(Point /*position*/) {}
  virtual void OnThirdButton(Point /*position*/) {}
  // The listener has lost its slot.
  virtual void OnCaptureLost() {}

 protected:
  ~CPointerListener() = default;
};

class CTimerClient {
 public:
  virtual void OnTick() = 0;

 protected:
  ~CTimerClient() = default;
};

// Work that runs at most once in a pass, however often it was asked for.
enum class RequestKind : uint32_t {
  Render = 1,
  Paint = 2,
  Animate = 3,
};

class CRequestHandler {
 public:
  virtual void OnRequest(RequestKind kind) = 0;

 protected:
  ~CRequestHandler() = default;
};

}  // namespace orvo
