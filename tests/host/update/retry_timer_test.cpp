// The one retransmission schedule that DHCP, DNS, PPPoE discovery and PPP share.
#include "update/net/retry_timer.h"

#include <gtest/gtest.h>

#include <vector>

namespace orvo::net {
namespace {

std::vector<uint32_t> Intervals(RetryTimer& timer) {
  std::vector<uint32_t> intervals;
  while (timer.TakeAttempt()) intervals.push_back(timer.Interval());
  return intervals;
}

TEST(RetryTimer, FixedAndDoublingSchedulesEndAfterTheirAttempts) {
  const std::pair<RetryPolicy, std::vector<uint32_t>> cases[] = {
      {{.firstInterval = 6, .maxInterval = 6, .maxAttempts = 3}, {6, 6, 6}},
      {{.firstInterval = 4, .maxInterval = 64, .maxAttempts = 6}, {4, 8, 16, 32, 64, 64}},
      {{.firstInterval = 1000, .maxInterval = 3000, .maxAttempts = 4}, {1000, 2000, 3000, 3000}},
      {{.firstInterval = 0, .maxInterval = 0, .maxAttempts = 1, .spread = 1}, {0}},
  };
  for (const auto& [policy, expected] : cases) {
    RetryTimer timer(policy, [](uint32_t bound) { return bound; });
    EXPECT_EQ(Intervals(timer), expected);
    EXPECT_FALSE(timer.Tick());
    timer.Stop();
    EXPECT_EQ(Intervals(timer), expected) << "Stop makes every attempt available again";
  }
}

// RFC 2131, section 4.1: 4 seconds, then 8, each within a second of its value.
TEST(RetryTimer, SpreadStaysWithinItsBoundsAndNeverEmptiesAnInterval) {
  const RetryPolicy dhcp{.firstInterval = 4, .maxInterval = 64, .maxAttempts = 3, .spread = 1};
  for (const uint32_t draw : {0u, 1u, 2u, 99u}) {
    RetryTimer timer(dhcp, [draw](uint32_t bound) {
      EXPECT_EQ(bound, 2u);
      return draw;
    });
    const uint32_t offset = std::min(draw, 2u);
    EXPECT_EQ(Intervals(timer), (std::vector<uint32_t>{3 + offset, 7 + offset, 15 + offset}));
  }
  RetryTimer tiny({.firstInterval = 1, .maxInterval = 1, .maxAttempts = 2, .spread = 5}, [](uint32_t) { return 0u; });
  EXPECT_EQ(Intervals(tiny), (std::vector<uint32_t>{1, 1}));
}

TEST(RetryTimer, TicksRunOutOnceForEachAttempt) {
  RetryTimer timer({.firstInterval = 2, .maxInterval = 4, .maxAttempts = 2});
  EXPECT_FALSE(timer.Tick()) << "nothing is armed before the first attempt";
  ASSERT_TRUE(timer.TakeAttempt());
  EXPECT_FALSE(timer.Tick());
  EXPECT_TRUE(timer.Tick());
  EXPECT_FALSE(timer.Tick());
  ASSERT_TRUE(timer.TakeAttempt());
  int ticks = 1;
  while (!timer.Tick()) ++ticks;
  EXPECT_EQ(ticks, 4);
  EXPECT_FALSE(timer.TakeAttempt());
  EXPECT_EQ(timer.Attempts(), 2u);
}

}  // namespace
}  // namespace orvo::net
