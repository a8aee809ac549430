// Merges the keyboard and a periodic timer into one stream of actions.
#include "text/popups/action_reader.h"

#include "engine/input/keyboard.h"

namespace orvo {
namespace {

constexpr uint64_t kTickMilliseconds = 100;

}  // namespace

SetupAction ActionRecord::Action() const {
  if (IsKey()) return MapKeyToAction(key);
  return IsPointer() ? MapPointerToAction(&pointer) : SetupAction::None;
}

TextActionReader::TextActionReader() : timer_(Event::Timer(TPL_CALLBACK, OnTick, this)) {
  timer_.SetPeriodic(kTickMilliseconds);
  ++instances_;
}

TextActionReader::~TextActionReader() { --instances_; }

void EFIAPI TextActionReader::OnTick(EFI_EVENT, void* reader) { ++static_cast<TextActionReader*>(reader)->ticks_; }

ActionRecord TextActionReader::ReadAction() {
  // A waiting key goes first: where a redraw takes longer than a tick, it would otherwise never get its turn.
  std::optional<KeyEvent> key = ReadFirstKey();
  if (!key && ticks_ != 0) return {.kind = ActionRecord::Kind::Tick, .ticks = ticks_.exchange(0)};
  if (!key) key = ReadKeyWithTimeout();
  return key ? ActionRecord{.kind = ActionRecord::Kind::Key, .key = *key} : ActionRecord{};
}

}  // namespace orvo
