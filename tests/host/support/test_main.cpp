// The main of every host test binary: each test starts on a machine that has just been powered on, whatever ran before
// it in the same process, and leaves no module whose reset does not take back what the test made of it.
#include <gtest/gtest.h>

#include "tests/host/support/fresh_start.h"

namespace {

class FreshStart final : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override { orvo::test::StartAfresh(); }
  // Before the result is printed: a failure here is the test's.
  void OnTestEnd(const testing::TestInfo&) override { orvo::test::ExpectNothingSurvivesTheResets(); }
};

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  testing::UnitTest::GetInstance()->listeners().Append(new FreshStart);
  return RUN_ALL_TESTS();
}
