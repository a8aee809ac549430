/*
 * Simulates the pointer as a few shared values that the test sets and the driver polls through the
 * protocol. Each test action changes them and then calls `Settle`, which lets the running program
 * go on until it has polled often enough to notice. `Update` does no more than count those polls,
 * and this count is what `Settle` watches.
 */
#include "tests/fake/pointer.h"

#include "base/protocols.h"
#include "tests/fake/machine.h"
#include "tests/fake/singleton.h"

namespace orvo::fake {
namespace {

constexpr size_t kUpdatesToSettle = 4;
constexpr uint64_t kSettleLimitMilliseconds = 1000;
constexpr int32_t kDragSteps = 8;

// The parameter pack is deduced from the protocol member it initializes, so this one function fits
// members with different signatures.
template <typename... Arguments>
EFI_STATUS EFIAPI Accept(PointerDeviceProtocol*, Arguments...) {
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI Update(PointerDeviceProtocol*) {
  ++Pointer().updates;
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI GetPosition(PointerDeviceProtocol*, int32_t* x, int32_t* y, int32_t* z) {
  *x = Pointer().x;
  *y = Pointer().y;
  if (z) *z = 0;
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI GetButton(PointerDeviceProtocol*, PointerButton* button) {
  *button = Pointer().button;
  // A wheel step is used up by this reading, while a held button stays until `SetButton` changes
  // it.
  if (*button == PointerButton::WheelUp || *button == PointerButton::WheelDown) Pointer().button = PointerButton::None;
  return EFI_SUCCESS;
}

bool EFIAPI IsBusy(PointerDeviceProtocol*) { return Pointer().button == PointerButton::Left; }

void Settle() {
  const size_t enough = Pointer().updates + kUpdatesToSettle;
  // With 10 updates so far, this waits for the 14th. A program that has ended no longer polls, so
  // without the first test each action after its end would use up the whole time limit. Running
  // into the limit is not reported.
  RunUntil([&] { return CurrentOutcome() != Outcome::Running || Pointer().updates >= enough; },
           kSettleLimitMilliseconds);
}

}  // namespace

PointerDevice::PointerDevice()
    : protocol{.Update = Update,
               .SetRange = Accept,
               .Start = Accept,
               .Stop = Accept,
               .GetPosition = GetPosition,
               .Initialize = Accept,
               .GetButton = GetButton,
               .Release = Accept,
               .SetCursor = Accept,
               .IsBusy = IsBusy} {}

PointerDevice& Pointer() {
  return Connected<PointerDevice>([](PointerDevice& device) { InstallOnNewHandle(device.protocol); });
}

// Both coordinates change before any time passes, so the program never sees half a move.
void MovePointer(int32_t x, int32_t y) {
  Pointer().x = x;
  Pointer().y = y;
  Settle();
}

void SetButton(PointerButton button) {
  Pointer().button = button;
  Settle();
}

void Click(int32_t x, int32_t y, PointerButton button) {
  MovePointer(x, y);
  SetButton(button);
  SetButton(PointerButton::None);
}

void Drag(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY) {
  MovePointer(fromX, fromY);
  SetButton(PointerButton::Left);
  // Multiplying before dividing keeps the rounding from adding up: from 0 to 100 the stops are 12,
  // 25, 37 and so on, and the eighth is exactly 100.
  for (int32_t step = 1; step <= kDragSteps; ++step)
    MovePointer(fromX + (toX - fromX) * step / kDragSteps, fromY + (toY - fromY) * step / kDragSteps);
  SetButton(PointerButton::None);
}

}  // namespace orvo::fake
