// Animators, and the manager that advances the running ones.
#include "gui/timing/animator.h"

#include <algorithm>
#include <utility>

#include "base/clock.h"
#include "base/state_reset.h"
#include "gui/input/input_manager.h"

namespace orvo {

// On a running animator this only moves the start time, since Run leaves its slot alone, but the
// client still gets another start call.
void CAnimator::Start() {
  start_ = NowMilliseconds();
  Run();
  client_->OnAnimationStart();
}

void CAnimator::Resume() {
  if (running_) return;
  // Moves the start by the length of the pause. Started at 1000, stopped at 1040 and resumed at
  // 1500, it gets a start of 1460, so 40 ms still count as elapsed.
  start_ += NowMilliseconds() - stoppedAt_;
  Run();
}

void CAnimator::Run() {
  // The flag keeps an animator to one slot, which matters because Remove clears only the first
  // match.
  if (!std::exchange(running_, true)) CAnimationManager::Instance().Add(this);
}

void CAnimator::Stop() {
  if (!std::exchange(running_, false)) return;
  stoppedAt_ = NowMilliseconds();
  CAnimationManager::Instance().Remove(this);
}

void CAnimator::Advance(uint64_t now) {
  // A client may start an animator during a tick, after `now` was read. Its start can then be
  // later than `now`, and the unsigned difference would wrap to a huge value and end it at once.
  const uint64_t elapsed = now - std::min(start_, now);
  const bool ends = elapsed >= duration_;
  // A duration of 0 ends on the first step, so the division is never reached with it.
  const double progress = ends ? 1 : static_cast<double>(elapsed) / duration_;
  client_->OnAnimationStep(easing_(reverse_ ? 1 - progress : progress));
  // The step call may have stopped the animator, and then no end call follows.
  if (!ends || !running_) return;

  // Settled before the client hears of the end, so that it may start or stop the animator there.
  start_ = now;
  if (repeat_ == Repeat::AutoReverse) reverse_ = !reverse_;
  if (repeat_ == Repeat::Once) Stop();
  client_->OnAnimationEnd();
}

CAnimationManager::CAnimationManager() { CInputManager::Instance().AddRequestHandler(this, RequestKind::Animate); }

namespace {
CAnimationManager* gAnimationManager = nullptr;
}  // namespace

CAnimationManager& CAnimationManager::Instance() {
  if (!gAnimationManager) gAnimationManager = new CAnimationManager;
  return *gAnimationManager;
}

void CAnimationManager::DestroyInstance() { delete std::exchange(gAnimationManager, nullptr); }

const StateReset kStateReset{StateLayer::Gui, StateLife::Boot, CAnimationManager::DestroyInstance,
                             [] { return gAnimationManager == nullptr; }};

void CAnimationManager::Add(CAnimator* animator) {
  const auto free = std::find(slots_.begin(), slots_.end(), nullptr);
  if (free == slots_.end()) {
    slots_.push_back(animator);
  } else {
    *free = animator;
  }
  CInputManager::Instance().Request(RequestKind::Animate);
}

// The slot is emptied and not erased, so the indices of a Tick in progress stay valid.
void CAnimationManager::Remove(CAnimator* animator) { *std::find(slots_.begin(), slots_.end(), animator) = nullptr; }

bool CAnimationManager::IsIdle() const {
  return std::all_of(slots_.begin(), slots_.end(), [](const CAnimator* animator) { return !animator; });
}

void CAnimationManager::Tick() {
  const uint64_t now = NowMilliseconds();
  // By index, because a client may start an animator here and make the vector reallocate. One that
  // lands in a later slot gets its first step in this same tick.
  for (size_t i = 0; i < slots_.size(); ++i) {
    if (slots_[i]) slots_[i]->Advance(now);
  }
  // A request covers one pass, so the tick asks for the next one as long as a slot is taken.
  if (!IsIdle()) CInputManager::Instance().Request(RequestKind::Animate);
}

}  // namespace orvo
