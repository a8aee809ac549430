// Counts the timers down on one interval timer of the input manager.
#include "gui/timing/timer_service.h"

#include <algorithm>

#include "base/state_reset.h"
#include "gui/input/input_manager.h"
#include "gui/view/view_node.h"

namespace orvo {
namespace {

constexpr uint32_t kObjectTimerBit = 0x80000000;

}  // namespace

CTimerService::CTimerService() { CInputManager::Instance().AddIntervalTimer(this, kTickMilliseconds); }

namespace {
CTimerService* gTimerService = nullptr;
}  // namespace

CTimerService& CTimerService::Instance() {
  if (!gTimerService) gTimerService = new CTimerService;
  return *gTimerService;
}

void CTimerService::DestroyInstance() { delete std::exchange(gTimerService, nullptr); }

const StateReset kStateReset{StateLayer::Gui, StateLife::Boot, CTimerService::DestroyInstance,
                             [] { return gTimerService == nullptr; }};

// Takes the first free entry of the kind. The id is the entry's position, so it is given out again
// after RemoveTimer. A period of 0 or less fails the loop condition at once and leaves the table
// untouched.
TimerId CTimerService::Add(uint32_t kindBit, const Timer& timer) {
  for (uint32_t index = 0; index < kTimersPerKind && timer.period > 0; ++index) {
    const TimerId id{kindBit | index};
    Timer& entry = *Find(id);
    if (entry.period != 0) continue;
    entry = timer;
    return id;
  }
  return TimerId::None;
}

size_t CTimerService::RunningTimers() const {
  return std::count_if(timers_.begin(), timers_.end(), [](const Timer& timer) { return timer.period != 0; });
}

CTimerService::Timer* CTimerService::Find(TimerId id) {
  // TimerId::None without its top bit is 0x7FFFFFFF, far beyond the table, so it finds nothing and
  // callers may pass it freely. An object timer's id 0x80000005 leads to entry 64 + 5 = 69.
  const uint32_t index = static_cast<uint32_t>(id) & ~kObjectTimerBit;
  if (index >= kTimersPerKind) return nullptr;
  return &timers_[static_cast<uint32_t>(id) & kObjectTimerBit ? kTimersPerKind + index : index];
}

TimerId CTimerService::AddObjectTimer(CTimerClient* client, int periodTicks) {
  return Add(kObjectTimerBit, {.period = periodTicks, .remaining = periodTicks, .client = client});
}

TimerId CTimerService::AddNodeTimer(CViewNode* node, int periodTicks, uint32_t argument) {
  // A node that is not live still gets an entry, which counts without effect until SetTimerNode
  // gives it a live one.
  return Add(0, {periodTicks, periodTicks, IsLive(node) ? node : nullptr, argument});
}

void CTimerService::SetTimerNode(TimerId id, CViewNode* node) {
  if (Timer* timer = Find(id)) timer->node = IsLive(node) ? node : nullptr;
}

void CTimerService::RemoveTimer(TimerId id) {
  if (Timer* timer = Find(id)) *timer = {};
}

void CTimerService::ForgetRemovedNodes() {
  for (Timer& timer : timers_) {
    // Only the node goes. The period stays, so the entry remains taken and its id keeps its
    // meaning for the owner.
    if (!IsLive(timer.node)) timer.node = nullptr;
  }
}

void CTimerService::OnTick() {
  // The table has a fixed size, so handlers may add and remove timers during the loop. One added
  // in a later entry is already counted down in this tick.
  for (Timer& timer : timers_) {
    // A period of 3 counts 3, 2, 1 and fires on the third tick. The first wait can be up to one
    // tick short, as the ticks do not start with the timer.
    if (timer.period == 0 || --timer.remaining > 0) continue;
    timer.remaining = timer.period;
    if (timer.client) {
      timer.client->OnTick();
    } else if (timer.node) {
      timer.node->OnTimer(timer.argument);
    }
  }
}

void ObjectTimer::Start(int periodTicks, std::function<void()> onTick) {
  // Frees the old entry first, so a restart never holds two. If the table is full, the id is None
  // and IsRunning stays false.
  Stop();
  onTick_ = std::move(onTick);
  id_ = CTimerService::Instance().AddObjectTimer(this, periodTicks);
}

void ObjectTimer::Stop() {
  if (IsRunning()) CTimerService::Instance().RemoveTimer(std::exchange(id_, TimerId::None));
}

void ObjectTimer::OnTick() {
  // A copy, because the handler may start the timer anew.
  const std::function<void()> onTick = onTick_;
  // No member is used after this call, so the handler may also destroy the timer.
  onTick();
}

}  // namespace orvo
