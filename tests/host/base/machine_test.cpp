// The in-memory machine that runs the driver's code in turns with the test.
#include "tests/fake/machine.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace orvo::test {
namespace {

// Enough rounds for a thread that ended on its own to be caught tearing itself down at the fork.
constexpr int kRounds = 300;
constexpr unsigned kSecondsForAChild = 30;

// Each round ends a program as given, forks at once, and has the child run a program of its own.
void ForkAfterEachOf(int rounds, const std::function<void()>& program, fake::Outcome outcome) {
  for (int round = 0; round < rounds; ++round) {
    ASSERT_EQ(fake::Run(program), outcome);
    const pid_t child = fork();
    if (child == 0) {
      alarm(kSecondsForAChild);
      _exit(fake::Run([] {}) == fake::Outcome::Returned ? 0 : 1);
    }
    int status = -1;
    waitpid(child, &status, 0);
    ASSERT_EQ(status, 0) << "the child of round " << round;
  }
}

// Only the thread that forks is copied into the child, so a lock that another thread holds stays taken there for ever.
TEST(FakeMachine, AProcessForkedJustAfterAProgramEndsRunsAProgramOfItsOwn) {
  ForkAfterEachOf(
      kRounds, [] {}, fake::Outcome::Returned);
  ForkAfterEachOf(
      kRounds / 10, [] { fake::StopProgram(fake::Outcome::Halted); }, fake::Outcome::Halted);
}

}  // namespace
}  // namespace orvo::test
