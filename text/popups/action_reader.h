// The input of the text pop-ups and of the text forms browser: keys, and a tick ten times a second.
#pragma once

#include <atomic>

#include "base/event.h"
#include "engine/input/setup_action.h"
#include "text/screen/drawing.h"
#include "uefi/board/post_services.h"

namespace orvo {

struct ActionRecord {
  enum class Kind : uint16_t { None = 0, Key = 1, Tick = 2, Pointer = 3 };

  Kind kind = Kind::None;
  KeyEvent key;
  uint32_t ticks = 0;
  TextPointerEvent pointer;

  bool IsKey() const { return kind == Kind::Key; }
  bool IsTick() const { return kind == Kind::Tick; }
  bool IsPointer() const { return kind == Kind::Pointer; }
  bool IsPointerIn(const TextRect& area) const { return IsPointer() && area.Contains(pointer.column, pointer.row); }
  bool Matches(const PopupHotKey& hotKey) const {
    return IsKey() && KeyMatches(key, hotKey.scanCode, hotKey.character, hotKey.shiftState);
  }
  PopupHotKey AsHotKey() const { return {key.scanCode, key.character, key.shiftState}; }

  // What the key or the pointer event stands for.
  SetupAction Action() const;
  SetupAction KeyAction() const { return IsKey() ? Action() : SetupAction::None; }

  // Keeps everyone who has not seen the action yet from acting on it.
  void ClearAction() { *this = {}; }
};

class TextActionReader {
 public:
  TextActionReader();
  ~TextActionReader();
  TextActionReader(const TextActionReader&) = delete;
  TextActionReader& operator=(const TextActionReader&) = delete;

  // A waiting key; otherwise the ticks since the last call, if any; otherwise a key that comes within 50 ms, or none.
  ActionRecord ReadAction();

  static bool AnyExists() { return instances_ != 0; }

 private:
  static void EFIAPI OnTick(EFI_EVENT, void* reader);

  static inline unsigned instances_ = 0;

  std::atomic<uint32_t> ticks_ = 0;
  Event timer_;
};

}  // namespace orvo
