// Animations: an animator runs a progress from 0 to 1 over its duration, one step in each pass of the event loop.
#pragma once

#include <cstdint>
#include <vector>

#include "gui/canvas/geometry.h"
#include "gui/input/listeners.h"

namespace orvo {

using Easing = double (*)(double progress);

constexpr double EaseLinear(double p) { return p; }
constexpr double EaseOutQuad(double p) { return p * (2 - p); }
constexpr double EaseInCubic(double p) { return p * p * p; }

constexpr int Interpolate(int from, int to, double t) { return static_cast<int>((to - from) * t + from); }
constexpr Point Interpolate(Point from, Point to, double t) {
  return {Interpolate(from.x, to.x, t), Interpolate(from.y, to.y, t)};
}

class CAnimationClient {
 public:
  virtual void OnAnimationStart() {}
  // `t` is the eased progress.
  virtual void OnAnimationStep(double /*t*/) {}
  // After the last step of each run.
  virtual void OnAnimationEnd() {}

 protected:
  ~CAnimationClient() = default;
};

class CAnimator {
 public:
  static constexpr uint32_t kDefaultDuration = 100;

  enum class Repeat { Once, Loop, AutoReverse };

  explicit CAnimator(CAnimationClient* client, uint32_t milliseconds = kDefaultDuration, Easing easing = EaseInCubic)
      : client_(client), easing_(easing), duration_(milliseconds) {}
  ~CAnimator() { Stop(); }
  CAnimator(const CAnimator&) = delete;
  CAnimator& operator=(const CAnimator&) = delete;

  void SetDuration(uint32_t milliseconds) { duration_ = milliseconds; }
  void SetEasing(Easing easing) { easing_ = easing; }
  void SetRepeat(Repeat repeat) { repeat_ = repeat; }

  // From the beginning, also when it is running.
  void Start();
  // Where it is, without an end call.
  void Stop();
  // Goes on after Stop; the time between does not count.
  void Resume();
  bool IsRunning() const { return running_; }

 private:
  friend class CAnimationManager;

  void Run();
  void Advance(uint64_t now);

  CAnimationClient* client_;
  Easing easing_;
  uint32_t duration_;
  Repeat repeat_ = Repeat::Once;
  bool reverse_ = false;
  bool running_ = false;
  uint64_t start_ = 0;
  uint64_t stoppedAt_ = 0;
};

class CAnimationManager final : public CRequestHandler {
 public:
  static CAnimationManager& Instance();
  // The next Instance() is made afresh, as at power-on.
  static void DestroyInstance();

  // Advances every running animator.
  void Tick();
  bool IsIdle() const;

  void OnRequest(RequestKind /*kind*/) override { Tick(); }

 private:
  friend class CAnimator;

  CAnimationManager();
  void Add(CAnimator* animator);
  void Remove(CAnimator* animator);

  std::vector<CAnimator*> slots_;  // a free slot is null, so that clients may start and stop animators in a tick
};

}  // namespace orvo
