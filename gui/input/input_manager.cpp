// The event loops, and the state machines of keyboard and pointer.
#include "gui/input/input_manager.h"

#include <algorithm>

#include "base/clock.h"
#include "base/protocols.h"
#include "base/state_reset.h"
#include "engine/input/keyboard.h"
#include "gui/input/focus_manager.h"
#include "gui/input/pointer_adapter.h"
#include "gui/input/pointer_router.h"
#include "gui/view/root_window.h"

namespace orvo {
namespace {

// After a long absence (another program ran) nobody wants thousands of ticks.
constexpr uint64_t kMaxMissedPeriods = 100;

// Takes the first free slot. With all of them in use the listener is not registered, and kNoSlot
// is the only sign of it.
template <typename Listener>
int TakeSlot(std::array<Listener*, CInputManager::kListenerSlots>& slots, Listener* listener) {
  const auto slot = std::find(slots.begin(), slots.end(), nullptr);
  if (slot == slots.end()) return CInputManager::kNoSlot;
  *slot = listener;
  return static_cast<int>(slot - slots.begin());
}

template <typename Entry>
int AppendUpTo(size_t limit, std::vector<Entry>& table, const Entry& entry) {
  if (table.size() == limit) return CInputManager::kNoSlot;
  table.push_back(entry);
  return static_cast<int>(table.size() - 1);
}

}  // namespace

CInputManager::CInputManager() {
  AddKeyListener(&CFocusManager::Instance());
  // This must be the first pointer listener: it gets slot 0, which CancelPointerCapture leaves in
  // place.
  AddPointerListener(&CPointerRouter::Instance());
}

CInputManager::~CInputManager() = default;

namespace {
CInputManager* gInputManager = nullptr;
}  // namespace

CInputManager& CInputManager::Instance() {
  if (!gInputManager) gInputManager = new CInputManager;
  return *gInputManager;
}

void CInputManager::DestroyInstance() { delete std::exchange(gInputManager, nullptr); }

const StateReset kStateReset{StateLayer::Gui, StateLife::Boot, CInputManager::DestroyInstance,
                             [] { return gInputManager == nullptr; }};

void CInputManager::Reset() {
  // The key code protocol has precedence. When it is present `textInput_` stays null, and when
  // neither protocol is found ReadKey reports no key.
  usesKeyCodes_ = ProtocolOn<KeyCodeProtocol>(gST->ConsoleInHandle) != nullptr;
  textInput_ = usesKeyCodes_ ? nullptr : ProtocolOn<EFI_SIMPLE_TEXT_INPUT_EX_PROTOCOL>(gST->ConsoleInHandle);
  endMainLoop_ = endModalLoop_ = leftHeld_ = rightHeld_ = false;
  for (IntervalTimer& timer : timers_) timer.lastDue = NowMilliseconds();
}

void CInputManager::RunEventLoop() {
  endMainLoop_ = false;
  while (!endMainLoop_) RunPass(Loop::Main);
}

void CInputManager::RunModalLoop() { RunModalPasses(Loop::Modal, false); }

void CInputManager::PumpOnce() { RunModalPasses(Loop::Modal, true); }

void CInputManager::RedrawOnce() { RunModalPasses(Loop::Redraw, true); }

void CInputManager::RunModalPasses(Loop loop, bool onlyOne) {
  // Each loop has an end of its own: a handler may close its dialog and open another one before it returns.
  const bool outerEnding = std::exchange(endModalLoop_, false);
  // The test comes after the pass, so at least one pass runs, and with `onlyOne` exactly one.
  do {
    RunPass(loop);
  } while (!endModalLoop_ && !onlyOne);
  // An end requested inside this loop is used up here, while one that was pending for the outer
  // loop comes back into force.
  endModalLoop_ = outerEnding;
}

void CInputManager::RunPass(Loop loop) {
  ++passDepth_;
  // The order decides when a follow-up request is served: a paint requested by a render handler
  // still runs in this pass, while a render requested by an animation handler waits for the next
  // one.
  for (const RequestKind kind : {RequestKind::Render, RequestKind::Paint, RequestKind::Animate}) {
    if (!(requested_ & RequestBit(kind))) continue;
    // The bit is cleared before the handlers run, so that a handler asking for the same kind again
    // is served in the next pass and its request is not lost.
    requested_ &= ~RequestBit(kind);
    RunRequests(kind);
  }
  // A pass that only redraws for a running operation leaves the keys waiting for the loop that handles them.
  if (loop != Loop::Redraw) PollKeyboard();
  PollPointer();
  RunTimers();
  if (loop == Loop::Main && mainPassHandler_) mainPassHandler_();
  CChangeListenerQueue::Instance().Flush();
  if (loop == Loop::Main && pointer_) pointer_->Update();
  // A handler that opens a dialog runs passes inside this one, at depth 2 or more. Removed nodes
  // are deleted only when the outermost pass ends, because callers further up may still hold
  // pointers to them.
  if (--passDepth_ == 0) CViewNode::DeleteRemovedNodes();
}

int CInputManager::AddRequestHandler(CRequestHandler* handler, RequestKind kind) {
  return AppendUpTo(kMaxRequestHandlers, requestHandlers_, {handler, kind});
}

void CInputManager::RunRequests(RequestKind kind) {
  // An index, not an iterator: a handler may register another one, and the growing vector may then
  // move its elements. The new one takes part in this round if its kind matches.
  for (size_t i = 0; i < requestHandlers_.size(); ++i) {
    if (requestHandlers_[i].kind == kind) requestHandlers_[i].handler->OnRequest(kind);
  }
}

int CInputManager::AddIntervalTimer(CTimerClient* client, uint32_t periodMilliseconds) {
  // A period of 0 would keep the loop in RunTimers from ever ending, so the shortest is 1 ms.
  return AppendUpTo(kMaxIntervalTimers, timers_, {client, std::max(periodMilliseconds, 1u), NowMilliseconds()});
}

void CInputManager::RunTimers() {
  // The clock is read once, so ticks that fall due while slow handlers run wait for a later call
  // and cannot prolong this one.
  const uint64_t now = NowMilliseconds();
  for (size_t i = 0; i < timers_.size(); ++i) {
    const uint32_t period = timers_[i].period;
    // With a period of 10 ms, a last due time of 1000 and a present time of 5000, the due time
    // jumps to 4000 and 100 ticks follow instead of 400.
    if (now > timers_[i].lastDue + kMaxMissedPeriods * period) timers_[i].lastDue = now - kMaxMissedPeriods * period;
    // The due time moves first: a handler may open a modal loop, which runs the timers too.
    while (timers_[i].lastDue + period <= now) {
      timers_[i].lastDue += period;
      timers_[i].client->OnTick();
    }
  }
}

int CInputManager::AddKeyListener(CKeyListener* listener) { return TakeSlot(keyListeners_, listener); }

std::optional<KeyEvent> CInputManager::ReadKey() {
  if (usesKeyCodes_) return ReadWaitingKey();
  EFI_KEY_DATA data{};
  // ReadKeyStrokeEx does not wait: it returns an error when no key is pending, so an error here is
  // the normal idle case.
  if (!textInput_ || EFI_ERROR(textInput_->ReadKeyStrokeEx(textInput_, &data))) return std::nullopt;
  return KeyEvent{data.Key.ScanCode, data.Key.UnicodeChar, data.KeyState.KeyShiftState, data.KeyState.KeyToggleState};
}

void CInputManager::PollKeyboard() {
  if (const std::optional<KeyEvent> key = ReadKey()) DispatchKey(*key);
}

void CInputManager::DispatchKey(const KeyEvent& key) {
  // Stored before the listeners run: OnKey carries only the action, and a listener that needs the
  // character or the shift state reads it through LastKey.
  lastKey_ = key;
  const SetupAction action = MapKeyToAction(key);
  for (CKeyListener* listener : keyListeners_) {
    if (listener) listener->OnKey(action);
  }
}

void CInputManager::AddFocusable(CViewNode* node, bool active) { CFocusManager::Instance().Add(node, active); }
void CInputManager::SetFocus(CViewNode* node) { CFocusManager::Instance().SetFocus(node); }
void CInputManager::FocusFirst() { CFocusManager::Instance().FocusFirst(); }
void CInputManager::EnsureFocus() { CFocusManager::Instance().EnsureFocus(); }
void CInputManager::ClearFocusList() { CFocusManager::Instance().Clear(); }

void CInputManager::SetPointerAdapter(std::unique_ptr<PointerAdapter> adapter) { pointer_ = std::move(adapter); }

void CInputManager::PollPointer() {
  if (!pointer_) return;
  if (const std::optional<PointerReport> report = pointer_->Poll()) DispatchPointer(*report);
}

void CInputManager::DispatchPointer(const PointerReport& report) {
  // A wheel turn becomes an arrow key and so goes to the focused node, not to the one under the
  // pointer. The position and buttons of such a report are not used, and a held button stays held.
  if (report.wheelUp || report.wheelDown) return DispatchKey({.scanCode = report.wheelUp ? SCAN_UP : SCAN_DOWN});
  pointerPosition_ = report.position;
  if (CViewNode* image = CRootWindow::Instance().GetPointerNode()) {
    image->SetPosition(report.position.x, report.position.y);
  }
  DispatchButtons(report);
}

// One button counts at a time. The flags change first, because a listener may run a modal loop.
void CInputManager::DispatchButtons(const PointerReport& report) {
  const bool leftWasHeld = std::exchange(leftHeld_, report.left);
  // The right button counts only while the left one is up. If left is pressed while right is held,
  // listeners get OnLeftDown and then OnRightUp. If left is then released with right still down,
  // they get OnRightDown and then OnLeftUp.
  const bool rightWasHeld = std::exchange(rightHeld_, report.right && !report.left);
  if (report.left) {
    Broadcast(leftWasHeld ? &CPointerListener::OnMove : &CPointerListener::OnLeftDown);
    if (rightWasHeld) Broadcast(&CPointerListener::OnRightUp);
  } else if (report.right) {
    Broadcast(rightWasHeld ? &CPointerListener::OnMove : &CPointerListener::OnRightDown);
    if (leftWasHeld) Broadcast(&CPointerListener::OnLeftUp);
  } else if (report.third) {
    // A press that the third button cuts short would otherwise never end.
    if (leftWasHeld) CancelPointerCapture();
    Broadcast(&CPointerListener::OnThirdButton);
    if (rightWasHeld) Broadcast(&CPointerListener::OnRightUp);
  } else {
    // The releases come before the move, so listeners have seen the button go up when the move
    // reaches them. The move is sent even when no button was held.
    if (leftWasHeld) Broadcast(&CPointerListener::OnLeftUp);
    if (rightWasHeld) Broadcast(&CPointerListener::OnRightUp);
    Broadcast(&CPointerListener::OnMove);
  }
}

// Slots are read as the round goes on: a listener removed by an earlier one is skipped, and one
// that is added in a later slot still gets this same event.
void CInputManager::Broadcast(void (CPointerListener::*event)(Point)) {
  for (CPointerListener* listener : pointerListeners_) {
    if (listener) (listener->*event)(pointerPosition_);
  }
}

int CInputManager::AddPointerListener(CPointerListener* listener) { return TakeSlot(pointerListeners_, listener); }

void CInputManager::RemovePointerListener(CPointerListener* listener) {
  // The slot is emptied and the others stay where they are, so a listener may remove itself during
  // a broadcast. An unregistered listener changes nothing.
  std::replace(pointerListeners_.begin(), pointerListeners_.end(), listener, static_cast<CPointerListener*>(nullptr));
}

void CInputManager::CancelPointerCapture() {
  // The click has to be cancelled first, since the release that follows is there only to end the
  // press.
  CPointerRouter::Instance().CancelClick();
  CPointerRouter::Instance().OnLeftUp({});
  for (CPointerListener*& slot : std::span(pointerListeners_).subspan(1)) {
    // The slot is free before the listener is told. A gesture tracker then merely clears its
    // `active_` flag, and its later Cancel has nothing to remove.
    if (CPointerListener* listener = std::exchange(slot, nullptr)) listener->OnCaptureLost();
  }
}

}  // namespace orvo
