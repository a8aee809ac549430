// Elapsed time, from the processor's time-stamp counter.
#pragma once

#include <cstdint>

namespace orvo {

inline constexpr uint64_t kMillisecondsPerSecond = 1'000;

// Measured at the first call, against the firmware's Stall.
uint64_t TscTicksPerSecond();

uint64_t NowMilliseconds();

// A moment that a polling loop waits for.
class Deadline {
 public:
  explicit Deadline(uint64_t millisecondsFromNow) : due_(NowMilliseconds() + millisecondsFromNow) {}

  bool HasPassed() const { return NowMilliseconds() >= due_; }

 private:
  uint64_t due_;
};

}  // namespace orvo
