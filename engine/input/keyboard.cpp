// Key reads over the key-code protocol on the console-input handle.
#include "engine/input/keyboard.h"

#include "base/protocols.h"

namespace orvo {
namespace {

constexpr int kPollsPerWait = 50;
constexpr size_t kMicrosecondsPerPoll = 1000;

}  // namespace

std::optional<KeyEvent> ReadWaitingKey() {
  auto* keyboard = gST->ConIn ? ProtocolOn<KeyCodeProtocol>(gST->ConsoleInHandle) : nullptr;
  KeyEvent key;
  if (!keyboard || EFI_ERROR(keyboard->ReadKey(keyboard, &key)) || key.IsStateOnly()) return std::nullopt;
  return key;
}

std::optional<KeyEvent> ReadFirstKey() {
  const std::optional<KeyEvent> first = ReadWaitingKey();
  while (first && ReadWaitingKey()) continue;
  return first;
}

std::optional<KeyEvent> ReadKeyWithTimeout() {
  for (int poll = 0; poll < kPollsPerWait; ++poll) {
    if (const std::optional<KeyEvent> key = ReadFirstKey()) return key;
    gBS->Stall(kMicrosecondsPerPoll);
  }
  return std::nullopt;
}

}  // namespace orvo
