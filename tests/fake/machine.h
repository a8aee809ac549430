// The simulated processor and its clock, and the way to run code that waits, resets or halts.
//
// Time passes only as the code under test stalls, waits, polls or reads the time-stamp counter, so runs are repeatable.
// Such code runs in lock step with the test, which can therefore be written from top to bottom:
//
//   fake::Start([&] { answer = ShowMessageBox(...); });
//   fake::Press(SCAN_RIGHT);
//   EXPECT_TRUE(fake::Console().Shows(u"Continue?"));
//   fake::Type(u"\r");
//   EXPECT_EQ(fake::Finish(), fake::Outcome::Returned);
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "uefi/board/hardware_access.h"

namespace orvo::fake {

enum class Outcome { Running, Returned, Reset, Halted };

inline constexpr uint64_t kPatienceMilliseconds = 120'000;

// Makes `code` the running program. Nothing of it happens until one of the functions below lets time pass.
void Start(std::function<void()> code);

// Lets the program run until the condition holds, it ends, or the time is up; tells whether the condition holds.
// Without a running program only the clock and the timers run.
bool RunUntil(const std::function<bool()>& condition, uint64_t milliseconds = kPatienceMilliseconds);
void RunFor(uint64_t milliseconds);

// Running means that the program did not end in time.
Outcome Finish(uint64_t milliseconds = kPatienceMilliseconds);
Outcome Run(std::function<void()> code, uint64_t milliseconds = kPatienceMilliseconds);
Outcome CurrentOutcome();

uint64_t NowMicroseconds();

// Moves the clock and fires the timers that fall due.
void AdvanceClock(uint64_t microseconds);

// The time that one fruitless poll takes.
void SpendPoll();

// Ends the running program where it stands. Returns only when called by the test itself.
void StopProgram(Outcome outcome);

struct HardwareWrite {
  HardwareSpace space;
  uint64_t address;
  uint64_t value;

  friend bool operator==(const HardwareWrite&, const HardwareWrite&) = default;
};

// Every register reads as what was last put or written there, or as 0.
struct Processor {
  std::map<std::pair<HardwareSpace, uint64_t>, uint64_t> registers;
  std::map<uint32_t, CpuidResult> cpuid;
  std::vector<HardwareWrite> writes;
};

Processor& Cpu();

}  // namespace orvo::fake
