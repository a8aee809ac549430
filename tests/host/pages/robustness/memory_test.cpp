// What the driver holds after many visits to setup in one boot.
#include <sanitizer/allocator_interface.h>

#include "tests/host/pages/robustness/sweep.h"
#include "tests/host/support/boot_options.h"

namespace orvo::test {
namespace {

template <typename... Records>
void Forget(Records&... records) {
  (Records().swap(records), ...);
}

// The host's heap holds the pool, all that comes from `new`, and the firmware's strings, handles and events.
size_t HeapBytesInUse() {
  Forget(fake::Platform().debugLog, fake::Platform().statusCodes, fake::InstallHistory(), fake::Runtime().writeHistory,
         fake::Cpu().writes, fake::Keyboard().waiting, Images().paths);
  return __sanitizer_get_current_allocated_bytes();
}

TEST(Memory, TwentyVisitsHoldNoMoreThanTwo) {
  constexpr size_t kVisits = 20;
  struct {
    size_t heap, pool, events;
  } held[kVisits + 1] = {};
  size_t visit = 1;
  PrepareBootableBoard();
  Images().numbers.reserve(4 * kVisits);
  Images().whileRunning = [&] { held[visit] = {HeapBytesInUse(), fake::PoolBytesInUse(), fake::OpenEventCount()}; };

  ASSERT_TRUE(PowerOnWithSetupKey() && RunUntilSetup());
  for (; visit <= kVisits; ++visit) {
    VisitEveryPage();
    DiscardAndBoot();
    ASSERT_TRUE(RunUntilSetup());
  }
  for (const size_t shown : {size_t{1}, size_t{2}, kVisits}) {
    std::printf("held after visit %zu: heap %zu bytes, pool %zu bytes, %zu events\n", shown, held[shown].heap,
                held[shown].pool, held[shown].events);
  }
  ASSERT_NE(held[kVisits].heap, 0u);
  EXPECT_LE(held[kVisits].heap, held[2].heap);
  EXPECT_LE(held[kVisits].pool, held[2].pool);
  EXPECT_LE(held[kVisits].events, held[2].events);
}

}  // namespace
}  // namespace orvo::test
