// The queue holds only the listeners that are pending, so that the many quiet ones cost nothing.
#include "gui/view/change_listener.h"

#include <algorithm>
#include <utility>

#include "base/state_reset.h"

namespace orvo {

// The serial records the order of creation, by which Flush sorts.
CChangeListener::CChangeListener(std::function<void()> onNotify)
    : onNotify_(std::move(onNotify)), serial_(CChangeListenerQueue::Instance().created_++) {}

CChangeListener::~CChangeListener() { Cancel(); }

void CChangeListener::MarkPending() {
  // A pending listener is in exactly one of the two lists, so marking it again adds nothing.
  if (cancelled_ || std::exchange(pending_, true)) return;
  CChangeListenerQueue::Instance().marked_.push_back(this);
}

void CChangeListener::Cancel() {
  cancelled_ = true;
  if (!std::exchange(pending_, false)) return;
  CChangeListenerQueue& queue = CChangeListenerQueue::Instance();
  // It may wait in either list, and a pointer left behind would be called by Flush after the
  // listener is gone.
  std::erase(queue.marked_, this);
  std::erase(queue.round_, this);
}

namespace {
CChangeListenerQueue* gChangeListenerQueue = nullptr;
}  // namespace

CChangeListenerQueue& CChangeListenerQueue::Instance() {
  if (!gChangeListenerQueue) gChangeListenerQueue = new CChangeListenerQueue;
  return *gChangeListenerQueue;
}

void CChangeListenerQueue::DestroyInstance() { delete std::exchange(gChangeListenerQueue, nullptr); }

const StateReset kStateReset{StateLayer::Gui, StateLife::Boot, CChangeListenerQueue::DestroyInstance,
                             [] { return gChangeListenerQueue == nullptr; }};

void CChangeListenerQueue::Flush() {
  // Listeners marked during a round wait until that round is empty. The loop ends only after a
  // round that marks nothing new.
  while (!round_.empty() || !marked_.empty()) {
    if (round_.empty()) {
      round_.swap(marked_);
      // Ascending, because delivery takes from the back: serials 3, 7 and 5 run as 7, 5, 3.
      std::sort(round_.begin(), round_.end(), [](auto* a, auto* b) { return a->serial_ < b->serial_; });
    }
    CChangeListener* listener = round_.back();
    round_.pop_back();
    // Cleared before the call, so that a change made by the listener itself can queue it for the
    // next round.
    listener->pending_ = false;
    // A copy, because the listener may remove itself.
    const std::function<void()> onNotify = listener->onNotify_;
    onNotify();
  }
}

}  // namespace orvo
