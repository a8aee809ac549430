// When a request goes out again, and when its sender gives up: the one retransmission schedule of every protocol of
// the network client. An interval is fixed (RFC 1661, section 4.6; RFC 2516's discovery) or doubles from one attempt
// to the next up to a ceiling, each randomised by up to a spread either way (RFC 2131, section 4.1; RFC 1123,
// section 6.1.3.3). Intervals are in the caller's own unit: ticks of its periodic timer, milliseconds or seconds.
#pragma once

#include <cstdint>
#include <functional>

namespace orvo::net {

struct RetryPolicy {
  uint32_t firstInterval = 1;
  uint32_t maxInterval = 1;  // The first interval again for a fixed schedule.
  unsigned maxAttempts = 1;  // The first request counts.
  uint32_t spread = 0;       // Each interval lies within this much of its nominal value.
};

class RetryTimer {
 public:
  // Gives a uniform number from 0 to its argument.
  using Random = std::function<uint32_t(uint32_t bound)>;

  explicit RetryTimer(const RetryPolicy& policy, Random random = {});

  // Counts a request and arms the timer for its interval. False, with nothing armed, once all are spent.
  bool TakeAttempt();

  // Disarms, and makes every attempt available again.
  void Stop();

  // For a caller that counts its own ticks: true once when the armed interval runs out.
  bool Tick() { return ticksLeft_ != 0 && --ticksLeft_ == 0; }

  // The interval that the last attempt armed, for a caller that sets a deadline itself.
  uint32_t Interval() const { return interval_; }
  unsigned Attempts() const { return attempts_; }
  unsigned MaxAttempts() const { return policy_.maxAttempts; }

 private:
  uint32_t NominalInterval() const;

  RetryPolicy policy_;
  Random random_;
  unsigned attempts_ = 0;
  uint32_t interval_ = 0;
  uint32_t ticksLeft_ = 0;
};

}  // namespace orvo::net
