// The one list of the resets of the driver's state.
//
// A module that keeps state between calls defines a StateReset at namespace scope, beside that state, naming its
// layer, how long the state lives and the function that forgets it. The start of a visit to setup runs the resets of
// the state that lives for one visit; the host tests run every reset before each test, so that each starts on a board
// that has just been powered on, and a module cannot be left out by forgetting a list.
#pragma once

#include <cstdint>

namespace orvo {

// Resets run from the top of this list down, because what a higher layer holds may point into a lower one.
enum class StateLayer : uint8_t { Driver, Update, Pages, Gui, Text, Engine, Board, Base, Runtime };

enum class StateLife : uint8_t {
  Visit,  // One visit to setup: the next visit starts without it.
  Boot,   // From power-on to the end of boot services, across visits.
};

// Within a layer. A reset that frees a layer's objects runs first, because on their way out they may still reach the
// state of their neighbours; one that forgets what the others of its layer use runs last.
enum class StateOrder : uint8_t { First, Any, Last };

class StateReset {
 public:
  StateReset(StateLayer layer, StateLife life, void (*reset)(), StateOrder order = StateOrder::Any);
  StateReset(const StateReset&) = delete;
  StateReset& operator=(const StateReset&) = delete;

  StateLayer Layer() const { return layer_; }
  StateLife Life() const { return life_; }
  void Run() const { reset_(); }

  // Calls `visit` for each registered reset, in the order in which they run.
  template <typename Visitor>
  static void ForEach(Visitor visit) {
    for (uint8_t layer = 0; layer <= static_cast<uint8_t>(StateLayer::Runtime); ++layer) {
      for (uint8_t order = 0; order <= static_cast<uint8_t>(StateOrder::Last); ++order) {
        for (const StateReset* entry = first_; entry; entry = entry->next_) {
          if (static_cast<uint8_t>(entry->layer_) == layer && static_cast<uint8_t>(entry->order_) == order) {
            visit(*entry);
          }
        }
      }
    }
  }

 private:
  StateLayer layer_;
  StateLife life_;
  StateOrder order_;
  void (*reset_)();
  const StateReset* next_;  // Registered before this one.

  static constinit inline const StateReset* first_ = nullptr;  // The last registered.
};

// Forgets what the last visit to setup left behind.
void ResetVisitState();
// Forgets everything, as at power-on.
void ResetAllState();

}  // namespace orvo
