// The two event loops of the graphical setup. A pass renders, paints and animates what was asked for, reads at most
// one key and one pointer report, fires the timers and delivers the change notifications. Nothing sleeps. Keys that
// wait are read one a pass and none is dropped, so a burst typed while setup was busy still counts, in order.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "gui/input/listeners.h"
#include "uefi/board/key_code.h"

namespace orvo {

class CViewNode;
class PointerAdapter;
struct PointerReport;

class CInputManager {
 public:
  static constexpr int kNoSlot = -1;
  static constexpr size_t kListenerSlots = 5;

  static CInputManager& Instance();
  // The next Instance() is made afresh, as at power-on.
  static void DestroyInstance();

  // ---- The loops

  void RunEventLoop();
  // Ends RunEventLoop after the current pass.
  void EndMainLoop() { endMainLoop_ = true; }
  bool IsMainLoopEnding() const { return endMainLoop_; }

  // Nests inside a handler while a dialog is open.
  void RunModalLoop();
  // Ends the innermost RunModalLoop after its current pass.
  void EndModalLoop() { endModalLoop_ = true; }
  // Exactly one pass of the modal loop.
  void PumpOnce();
  // The same without reading a key, for progress callbacks: what is typed meanwhile waits for the loop that handles it.
  void RedrawOnce();

  // Runs in every pass of the main loop (not of a modal one), after the timers and before the change listeners.
  void SetMainPassHandler(std::function<void()> handler) { mainPassHandler_ = std::move(handler); }

  // ---- Keyboard

  const KeyEvent& LastKey() const { return lastKey_; }
  // Makes `key` the last key and hands its action to the key listeners.
  void DispatchKey(const KeyEvent& key);
  int AddKeyListener(CKeyListener* listener);

  // Short for the focus manager's operations.
  void AddFocusable(CViewNode* node, bool active);
  void SetFocus(CViewNode* node);
  void FocusFirst();
  void EnsureFocus();
  void ClearFocusList();

  // ---- Pointer

  void SetPointerAdapter(std::unique_ptr<PointerAdapter> adapter);
  PointerAdapter* GetPointerAdapter() const { return pointer_.get(); }
  Point PointerPosition() const { return pointerPosition_; }
  void DispatchPointer(const PointerReport& report);
  // Before a dialog opens, so that a held button does not drag into it.
  void ClearLeftHeld() { leftHeld_ = false; }

  // The slot taken, or kNoSlot. Slot 0 is the pointer router's.
  int AddPointerListener(CPointerListener* listener);
  void RemovePointerListener(CPointerListener* listener);
  // Ends a press without a click, and every gesture.
  void CancelPointerCapture();

  // ---- Timers and requests

  // Periods that were missed are made up for.
  int AddIntervalTimer(CTimerClient* client, uint32_t periodMilliseconds);
  int AddRequestHandler(CRequestHandler* handler, RequestKind kind);
  // The handlers of that kind run in the next pass.
  void Request(RequestKind kind) { requested_ |= RequestBit(kind); }
  // They run now.
  void RunRequests(RequestKind kind);

  // The start of a visit: finds the keyboard, forgets held buttons, and restarts the interval timers from now.
  void Reset();

 private:
  static constexpr size_t kMaxIntervalTimers = 20;
  static constexpr size_t kMaxRequestHandlers = 10;

  struct IntervalTimer {
    CTimerClient* client;
    uint32_t period;
    uint64_t lastDue;
  };

  struct RequestEntry {
    CRequestHandler* handler;
    RequestKind kind;
  };

  enum class Loop { Main, Modal, Redraw };

  static constexpr uint32_t RequestBit(RequestKind kind) { return 1u << static_cast<uint32_t>(kind); }

  CInputManager();
  ~CInputManager();
  void RunModalPasses(Loop loop, bool onlyOne);
  void RunPass(Loop loop);
  void PollKeyboard();
  std::optional<KeyEvent> ReadKey();
  void PollPointer();
  void DispatchButtons(const PointerReport& report);
  void Broadcast(void (CPointerListener::*event)(Point));
  void RunTimers();

  bool endMainLoop_ = false;
  bool endModalLoop_ = false;
  int passDepth_ = 0;
  uint32_t requested_ = 0;
  std::function<void()> mainPassHandler_;

  bool usesKeyCodes_ = false;
  EFI_SIMPLE_TEXT_INPUT_EX_PROTOCOL* textInput_ = nullptr;
  KeyEvent lastKey_;

  std::unique_ptr<PointerAdapter> pointer_;
  Point pointerPosition_;
  bool leftHeld_ = false;
  bool rightHeld_ = false;

  std::array<CKeyListener*, kListenerSlots> keyListeners_{};
  std::array<CPointerListener*, kListenerSlots> pointerListeners_{};
  std::vector<IntervalTimer> timers_;
  std::vector<RequestEntry> requestHandlers_;
};

}  // namespace orvo
