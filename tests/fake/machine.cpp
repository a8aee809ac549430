#include "tests/fake/machine.h"

#include <sanitizer/common_interface_defs.h>

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "runtime/cpu.h"
#include "runtime/library_guard.h"
#include "tests/fake/boot_services.h"

namespace orvo::fake {
namespace {

constexpr uint64_t kTicksPerMicrosecond = 1000;
constexpr uint64_t kPollMicroseconds = 1000;
constexpr uint64_t kTscReadMicroseconds = 1;

// The test and the program take turns: exactly one of them runs at any time.
struct Schedule {
  std::mutex mutex;
  std::condition_variable turnChanged;
  unsigned turn = 0;  // 0 is the test; programs are numbered from 1.
  unsigned program = 0;
  Outcome outcome = Outcome::Returned;
  std::function<bool()> shouldPause;
  uint64_t now = 0;
};

thread_local unsigned self = 0;

// Programs of earlier power cycles still wait for their turn, which never comes. They keep the schedule they wait on,
// and a power cycle starts a new one: a process that forks must find no such waiter on its own.
Schedule* NewSchedule(unsigned lastProgram) {
  auto* schedule = new Schedule;
  schedule->program = lastProgram;
  return schedule;
}

Schedule& State() {
  static Schedule* current = [] {
    RememberPart([] {
      static auto* retired = new std::vector<Schedule*>;
      retired->push_back(std::exchange(current, NewSchedule(current->program)));
    });
    return NewSchedule(0);
  }();
  return *current;
}

void PassTurn(unsigned to) {
  Schedule& schedule = State();
  const std::lock_guard lock(schedule.mutex);
  schedule.turn = to;
  schedule.turnChanged.notify_all();
}

void AwaitTurn() {
  Schedule& schedule = State();
  std::unique_lock lock(schedule.mutex);
  schedule.turnChanged.wait(lock, [&] { return schedule.turn == self; });
}

// A program that has ended keeps its thread, asleep on a lock of its own. A thread that ended would tear itself down
// while the test goes on, and a thread that slept on the schedule could hold its lock for a moment: a test that forks
// then would hand that lock to a child that waits for it for ever.
[[noreturn]] void SleepForEver() {
  std::mutex alone;
  std::condition_variable never;
  std::unique_lock lock(alone);
  never.wait(lock, [] { return false; });
  std::abort();
}

void PauseIfAsked() {
  // Taken away while it is asked, as the condition may itself let time pass.
  std::function<bool()> shouldPause = std::exchange(State().shouldPause, nullptr);
  if (!shouldPause || !shouldPause()) {
    State().shouldPause = std::move(shouldPause);
    return;
  }
  PassTurn(0);
  AwaitTurn();
}

}  // namespace

void Misuse(const char* what) {
  std::fprintf(stderr, "firmware misuse: %s\n", what);
  __sanitizer_print_stack_trace();
  __builtin_trap();
}

void Start(std::function<void()> code) {
  State().outcome = Outcome::Running;
  std::thread([code = std::move(code), number = ++State().program] {
    self = number;
    AwaitTurn();
    code();
    State().outcome = Outcome::Returned;
    PassTurn(0);
    SleepForEver();
  }).detach();
}

bool RunUntil(const std::function<bool()>& condition, uint64_t milliseconds) {
  const uint64_t end = State().now + milliseconds * 1000;
  auto done = [&] { return State().now >= end || condition(); };
  if (State().outcome != Outcome::Running || self != 0) {
    while (!done()) SpendPoll();
  } else if (!done()) {
    State().shouldPause = done;
    PassTurn(State().program);
    AwaitTurn();
    State().shouldPause = nullptr;
  }
  return condition();
}

void RunFor(uint64_t milliseconds) {
  RunUntil([] { return false; }, milliseconds);
}

Outcome Finish(uint64_t milliseconds) {
  RunUntil([] { return State().outcome != Outcome::Running; }, milliseconds);
  return State().outcome;
}

Outcome Run(std::function<void()> code, uint64_t milliseconds) {
  Start(std::move(code));
  return Finish(milliseconds);
}

Outcome CurrentOutcome() { return State().outcome; }

uint64_t NowMicroseconds() { return State().now; }

void AdvanceClock(uint64_t microseconds) {
  do {
    const uint64_t step = std::min(microseconds, kPollMicroseconds);
    State().now += step;
    microseconds -= step;
    FireDueTimers();
    if (self != 0) PauseIfAsked();
  } while (microseconds > 0);
}

void SpendPoll() { AdvanceClock(kPollMicroseconds); }

void StopProgram(Outcome outcome) {
  State().outcome = outcome;
  if (self == 0) return;
  PassTurn(0);
  SleepForEver();  // The thread's stack stays, so that what it holds is not taken for a leak.
}

Processor& Cpu() { return Singleton<Processor>(); }

}  // namespace orvo::fake

namespace orvo {

uint64_t cpu::ReadTsc() {
  fake::AdvanceClock(fake::kTscReadMicroseconds);
  return fake::NowMicroseconds() * fake::kTicksPerMicrosecond;
}

CpuidResult cpu::Cpuid(uint32_t leaf) { return fake::Cpu().cpuid[leaf]; }

uint64_t cpu::Read(HardwareSpace space, uint64_t address, size_t) {
  fake::AdvanceClock(1);
  return fake::Cpu().registers[{space, address}];
}

void cpu::Write(HardwareSpace space, uint64_t address, size_t, uint64_t value) {
  fake::Cpu().registers[{space, address}] = value;
  fake::Cpu().writes.push_back({space, address, value});
}

void cpu::Halt() {
  fake::StopProgram(fake::Outcome::Halted);
  fake::Misuse("the machine halted outside fake::Start");
}

// A hosted process has no interrupts to keep out of the red zone.
LibraryGuard::LibraryGuard() = default;
LibraryGuard::~LibraryGuard() = default;
void LibraryGuard::MaskAgain() {}

}  // namespace orvo
