#include "update/net/retry_timer.h"

#include <algorithm>

namespace orvo::net {

RetryTimer::RetryTimer(const RetryPolicy& policy, Random random) : policy_(policy), random_(std::move(random)) {}

uint32_t RetryTimer::NominalInterval() const {
  uint64_t interval = policy_.firstInterval;
  for (unsigned doubling = 1; doubling < attempts_ && interval < policy_.maxInterval; ++doubling) interval *= 2;
  return static_cast<uint32_t>(std::min<uint64_t>(interval, policy_.maxInterval));
}

bool RetryTimer::TakeAttempt() {
  if (attempts_ == policy_.maxAttempts) {
    interval_ = ticksLeft_ = 0;
    return false;
  }
  ++attempts_;
  interval_ = NominalInterval();
  if (policy_.spread != 0 && random_ && interval_ > 1) {
    const uint32_t spread = std::min(policy_.spread, interval_ - 1);  // An interval never shrinks to nothing.
    interval_ = interval_ - spread + std::min(random_(2 * spread), 2 * spread);
  }
  ticksLeft_ = interval_;
  return true;
}

void RetryTimer::Stop() {
  attempts_ = 0;
  interval_ = ticksLeft_ = 0;
}

}  // namespace orvo::net
