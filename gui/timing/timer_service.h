// Coarse periodic timers for view nodes and other objects, counted in ticks of 100 ms.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "gui/input/listeners.h"

namespace orvo {

class CViewNode;

// The index of a node timer, or of an object timer with the top bit set.
enum class TimerId : uint32_t { None = 0xFFFFFFFF };

class CTimerService final : public CTimerClient {
 public:
  static constexpr uint32_t kTickMilliseconds = 100;
  static constexpr int kTicksPerSecond = 10;
  static constexpr size_t kTimersPerKind = 64;

  static CTimerService& Instance();
  // The next Instance() is made afresh, as at power-on.
  static void DestroyInstance();

  // These give TimerId::None when the table is full or the period is not positive.
  TimerId AddObjectTimer(CTimerClient* client, int periodTicks);
  TimerId AddNodeTimer(CViewNode* node, int periodTicks, uint32_t argument = 0);

  // A node timer outlives its node, silently, until it is given another one or removed.
  void SetTimerNode(TimerId id, CViewNode* node);
  void RemoveTimer(TimerId id);
  void ForgetRemovedNodes();
  // The timers that have not been removed, of nodes and objects alike.
  size_t RunningTimers() const;

  void OnTick() override;

 private:
  struct Timer {
    int period = 0;  // 0 marks a free entry
    int remaining = 0;
    CViewNode* node = nullptr;
    uint32_t argument = 0;
    CTimerClient* client = nullptr;
  };

  CTimerService();
  TimerId Add(uint32_t kindBit, const Timer& timer);
  Timer* Find(TimerId id);

  std::array<Timer, 2 * kTimersPerKind> timers_{};  // the node timers come first
};

// An object timer that ends with its owner.
class ObjectTimer final : private CTimerClient {
 public:
  ObjectTimer() = default;
  ~ObjectTimer() { Stop(); }
  ObjectTimer(const ObjectTimer&) = delete;
  ObjectTimer& operator=(const ObjectTimer&) = delete;

  // Takes the place of an earlier Start.
  void Start(int periodTicks, std::function<void()> onTick);
  void Stop();
  bool IsRunning() const { return id_ != TimerId::None; }

 private:
  void OnTick() override;

  TimerId id_ = TimerId::None;
  std::function<void()> onTick_;
};

}  // namespace orvo
