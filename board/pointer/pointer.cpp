// The pointer device protocol. It is installed even without a device, because setup does not start without it.
//
// Setup polls a state, and can be busy for a whole frame between two polls. So states wait in a queue, and a click or a
// wheel notch that falls between two polls is not lost.
#include "board/pointer/pointer.h"

#include <algorithm>

#include "base/event.h"
#include "base/protocols.h"
#include "board/pointer/usb_pointer.h"
#include "uefi/board/pointer_device.h"

namespace orvo {
namespace {

constexpr size_t kQueueLength = 32;

struct State {
  int32_t x = 0;
  int32_t y = 0;
  PointerButton button = PointerButton::None;
};

struct Axis {
  int32_t start = 0;
  int32_t length = 1;

  int32_t Middle() const { return start + length / 2; }
  int32_t Follow(int32_t position, int32_t input, bool absolute) const {
    const int64_t wanted = absolute ? start + int64_t{input} * length / PointerInput::kAbsoluteRange : position + input;
    return static_cast<int32_t>(std::clamp<int64_t>(wanted, start, start + length - 1));
  }
};

struct {
  Axis horizontal;
  Axis vertical;
  bool running = false;
  State shown;  // What the protocol reports.
  bool shownWasRead = true;
  State latest;  // After all of the queue.
  bool latestIsMove = false;
  std::vector<State> queue;
} pointer;

// Moves merge; the place at which a button changed is kept.
void Enqueue(const State& state) {
  const bool isMove = state.button == pointer.latest.button;
  if (isMove && state.x == pointer.latest.x && state.y == pointer.latest.y) return;
  const bool merges = isMove && pointer.latestIsMove && !pointer.queue.empty();
  if (merges || pointer.queue.size() == kQueueLength) pointer.queue.pop_back();
  pointer.queue.push_back(state);
  pointer.latest = state;
  pointer.latestIsMove = isMove;
}

PointerButton ButtonOf(uint8_t buttons) {
  constexpr uint8_t kLeft = 1, kRight = 2, kMiddle = 4;
  if (buttons & kLeft) return PointerButton::Left;
  if (buttons & kRight) return PointerButton::Right;
  return buttons & kMiddle ? PointerButton::Third : PointerButton::None;
}

void SetRunning(bool running) {
  const ScopedTpl lock(TPL_NOTIFY);
  pointer.running = running;
  pointer.queue.clear();
  pointer.latest.button = PointerButton::None;
  pointer.shown = pointer.latest;
}

EFI_STATUS EFIAPI Start(PointerDeviceProtocol*) {
  SetRunning(true);
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI Stop(PointerDeviceProtocol*) {
  SetRunning(false);
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI Initialize(PointerDeviceProtocol* self, uint32_t) { return Start(self); }

EFI_STATUS EFIAPI SetRange(PointerDeviceProtocol*, int32_t left, int32_t top, int32_t width, int32_t height) {
  if (width <= 0 || height <= 0) return EFI_INVALID_PARAMETER;
  const ScopedTpl lock(TPL_NOTIFY);
  pointer.horizontal = {left, width};
  pointer.vertical = {top, height};
  pointer.latest = {pointer.horizontal.Middle(), pointer.vertical.Middle()};
  SetRunning(pointer.running);
  return EFI_SUCCESS;
}

// Setup also calls this without reading the state, so a state stays until it has been read.
EFI_STATUS EFIAPI Update(PointerDeviceProtocol*) {
  const ScopedTpl lock(TPL_NOTIFY);
  if (!pointer.shownWasRead || pointer.queue.empty()) return EFI_SUCCESS;
  pointer.shown = pointer.queue.front();
  pointer.shownWasRead = false;
  pointer.queue.erase(pointer.queue.begin());
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI GetPosition(PointerDeviceProtocol*, int32_t* x, int32_t* y, int32_t* z) {
  if (!x || !y) return EFI_INVALID_PARAMETER;
  *x = pointer.shown.x;
  *y = pointer.shown.y;
  if (z) *z = 0;
  pointer.shownWasRead = true;
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI GetButton(PointerDeviceProtocol*, PointerButton* button) {
  if (!button) return EFI_INVALID_PARAMETER;
  *button = pointer.shown.button;
  return EFI_SUCCESS;
}

// Setup draws the pointer itself; this driver has no cursor.
EFI_STATUS EFIAPI SetCursor(PointerDeviceProtocol* self, PointerCursor cursor) {
  self->visible = cursor != PointerCursor::Hidden;
  return EFI_SUCCESS;
}

bool EFIAPI IsBusy(PointerDeviceProtocol*) { return pointer.shown.button == PointerButton::Left; }

PointerDeviceProtocol protocol{
    .Update = Update,
    .SetRange = SetRange,
    .Start = Start,
    .Stop = Stop,
    .GetPosition = GetPosition,
    .Initialize = Initialize,
    .GetButton = GetButton,
    .Release = Stop,
    .SetCursor = SetCursor,
    .IsBusy = IsBusy,
};

}  // namespace

void ReportPointerInput(const PointerInput& input) {
  const ScopedTpl lock(TPL_NOTIFY);
  if (!pointer.running) return;
  const State state{pointer.horizontal.Follow(pointer.latest.x, input.x, input.absolute),
                    pointer.vertical.Follow(pointer.latest.y, input.y, input.absolute), ButtonOf(input.buttons)};
  for (int notch = 0; notch < std::abs(input.wheel); ++notch) {
    Enqueue({state.x, state.y, input.wheel > 0 ? PointerButton::WheelUp : PointerButton::WheelDown});
    Enqueue(state);
  }
  Enqueue(state);
}

EFI_STATUS ImageMain() {
  pointer.queue.reserve(kQueueLength);
  const EFI_STATUS status = Install(gImageHandle, protocol);
  if (!EFI_ERROR(status)) InstallUsbPointerDriver();
  return status;
}

}  // namespace orvo
