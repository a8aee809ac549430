// The one list of resets: every registered reset runs, from the top layer down, and a visit runs only its own.
#include "base/state_reset.h"

#include <gtest/gtest.h>

#include <string>

namespace orvo {
namespace {

std::string gRan;  // The resets below, in the order in which they ran.

bool kFresh() { return true; }

const StateReset kEngineReset{StateLayer::Engine, StateLife::Boot, [] { gRan += "engine "; }, kFresh};
const StateReset kPagesLast{StateLayer::Pages, StateLife::Visit, [] { gRan += "pages-last "; }, kFresh,
                            StateOrder::Last};
const StateReset kPagesReset{StateLayer::Pages, StateLife::Boot, [] { gRan += "pages "; }, kFresh};
const StateReset kPagesFirst{StateLayer::Pages, StateLife::Visit, [] { gRan += "pages-first "; }, kFresh,
                             StateOrder::First};
const StateReset kUpdateReset{StateLayer::Update, StateLife::Boot, [] { gRan += "update "; }, kFresh};

TEST(StateReset, EveryResetRunsOnceFromTheTopLayerDown) {
  gRan.clear();
  ResetAllState();
  EXPECT_EQ(gRan, "update pages-first pages pages-last engine ");
}

TEST(StateReset, AVisitRunsOnlyTheResetsOfAVisit) {
  gRan.clear();
  ResetVisitState();
  EXPECT_EQ(gRan, "pages-first pages-last ");
}

}  // namespace
}  // namespace orvo
