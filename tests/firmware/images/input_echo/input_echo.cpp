// Logs what the board's key-code and pointer protocols deliver. F1 locks the input with the password "open".
#include <utility>

#include "base/debug.h"
#include "base/protocols.h"
#include "uefi/board/console_control.h"
#include "uefi/board/key_code.h"
#include "uefi/board/pointer_device.h"

namespace orvo {
namespace {

void EchoKey(KeyCodeProtocol& keys) {
  KeyEvent key;
  if (EFI_ERROR(keys.ReadKey(&keys, &key))) return;
  DebugPrint("key %x '%c' shift %x code %d\n", key.scanCode, key.character < u' ' ? u' ' : key.character,
             key.shiftState & ~EFI_SHIFT_STATE_VALID, key.keyCode);
  auto* console = Locate<ConsoleControlProtocol>();
  if (key.scanCode == SCAN_F1) console->LockStdIn(console, u"open");
}

void EchoPointer(PointerDeviceProtocol& pointer) {
  static std::array<int32_t, 3> last;
  int32_t x = 0, y = 0, z = 0;
  PointerButton button{};
  pointer.Update(&pointer);
  pointer.GetPosition(&pointer, &x, &y, &z);
  pointer.GetButton(&pointer, &button);
  const std::array state{x, y, static_cast<int32_t>(button)};
  if (std::exchange(last, state) != state) DebugPrint("pointer %d %d button %d\n", x, y, button);
  pointer.Update(&pointer);  // As setup's main loop does at the end of a pass.
}

}  // namespace

EFI_STATUS ImageMain() {
  auto& keys = *ProtocolOn<KeyCodeProtocol>(gST->ConsoleInHandle);
  auto& pointer = *Locate<PointerDeviceProtocol>();
  pointer.SetRange(&pointer, 0, 0, 1024, 768);
  pointer.Initialize(&pointer, PointerDeviceProtocol::kGraphicsMode);
  for (;;) {
    EchoKey(keys);
    EchoPointer(pointer);
    gBS->Stall(30'000);  // Slow enough for several reports to arrive between two polls.
  }
}

}  // namespace orvo
