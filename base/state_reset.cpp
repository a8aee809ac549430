// Runs the registered resets of the driver's state, layer by layer.
#include "base/state_reset.h"

#include <utility>

namespace orvo {

// Each registration links only itself in, while it is being made, so that it may be const.
StateReset::StateReset(StateLayer layer, StateLife life, void (*reset)(), bool (*isFresh)(), StateOrder order)
    : layer_(layer), life_(life), order_(order), reset_(reset), isFresh_(isFresh), next_(std::exchange(first_, this)) {}

void ResetVisitState() {
  StateReset::ForEach([](const StateReset& entry) {
    if (entry.Life() == StateLife::Visit) entry.Run();
  });
}

void ResetAllState() {
  StateReset::ForEach([](const StateReset& entry) { entry.Run(); });
}

}  // namespace orvo
