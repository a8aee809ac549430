#include "base/clock.h"

#include <algorithm>

#include "base/firmware.h"
#include "runtime/cpu.h"

namespace orvo {
namespace {

constexpr size_t kMicrosecondsPerMillisecond = 1000;

// Only an interrupt or a first run's start could lengthen a stall. At the highest level there are no interrupts, so the
// shorter of two runs is the true one.
constexpr int kCalibrationRuns = 2;

uint64_t MeasureTicksPerMillisecond() {
  uint64_t shortest = UINT64_MAX;
  for (int run = 0; run < kCalibrationRuns; ++run) {
    const EFI_TPL level = gBS->RaiseTPL(TPL_HIGH_LEVEL);
    const uint64_t start = cpu::ReadTsc();
    gBS->Stall(kMicrosecondsPerMillisecond);
    const uint64_t ticks = cpu::ReadTsc() - start;
    gBS->RestoreTPL(level);
    shortest = std::min(shortest, ticks);
  }
  return std::max<uint64_t>(shortest, 1);
}

}  // namespace

uint64_t TscTicksPerSecond() {
  static uint64_t ticksPerSecond = 0;
  if (ticksPerSecond == 0) ticksPerSecond = MeasureTicksPerMillisecond() * kMillisecondsPerSecond;
  return ticksPerSecond;
}

uint64_t NowMilliseconds() {
  // The first call takes time, which must pass before the counter is read.
  const uint64_t ticksPerMillisecond = TscTicksPerSecond() / kMillisecondsPerSecond;
  return cpu::ReadTsc() / ticksPerMillisecond;
}

}  // namespace orvo
