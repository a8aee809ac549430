// The one list of the resets of the driver's state.
//
// A module that keeps state between calls defines a StateReset at namespace scope, beside that state, naming its
// layer, how long the state lives, the function that forgets it and the one that tells whether it is as at power-on.
// The start of a visit to setup runs the resets of the state that lives for one visit; the host tests run every reset
// before each test, so that each starts on a board that has just been powered on, and a module cannot be left out by
// forgetting a list. They also make every module busy, reset it and ask it whether it is fresh, so that a reset that
// forgets part of its state fails a test.
//
// The heap of `runtime/` is no module of this list: it lies below it, holds every live block of the image, and lives
// as long as the image does. Nothing may reset it while one block is in use, and the host tests allocate from the
// host's own heap.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace orvo {

// Resets run from the top of this list down, because what a higher layer holds may point into a lower one.
enum class StateLayer : uint8_t { Driver, Update, Pages, Gui, Text, Engine, Board, Base };

enum class StateLife : uint8_t {
  Visit,  // One visit to setup: the next visit starts without it.
  Boot,   // From power-on to the end of boot services, across visits.
};

// Within a layer. A reset that frees a layer's objects runs first, because on their way out they may still reach the
// state of their neighbours; one that forgets what the others of its layer use runs last.
enum class StateOrder : uint8_t { First, Any, Last };

class StateReset {
 public:
  // `isFresh` tells whether the state is as at power-on: true before the module was first used and after `reset`.
  StateReset(StateLayer layer, StateLife life, void (*reset)(), bool (*isFresh)(), StateOrder order = StateOrder::Any);
  StateReset(StateLayer, StateLife, void (*)(), std::nullptr_t, StateOrder = StateOrder::Any) = delete;
  StateReset(const StateReset&) = delete;
  StateReset& operator=(const StateReset&) = delete;

  StateLayer Layer() const { return layer_; }
  StateLife Life() const { return life_; }
  void Run() const { reset_(); }
  bool IsFresh() const { return isFresh_(); }
  bool HasCheck() const { return reset_ && isFresh_; }
  // Names the registration where a test reports it.
  void (*ResetFunction() const)() { return reset_; }

  // Calls `visit` for each registered reset, in the order in which they run.
  template <typename Visitor>
  static void ForEach(Visitor visit) {
    for (uint8_t layer = 0; layer <= static_cast<uint8_t>(StateLayer::Base); ++layer) {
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
  bool (*isFresh_)();
  const StateReset* next_;  // Registered before this one.

  static constinit inline const StateReset* first_ = nullptr;  // The last registered.
};

// Whether `state` equals a value made afresh: the check of a module whose reset assigns `{}`. A container or an
// optional is fresh when empty; a record of the platform, which has no comparison, is compared byte by byte.
template <typename T>
bool IsDefault(const T& state) {
  if constexpr (std::is_array_v<T>) {
    for (const auto& element : state) {
      if (!IsDefault(element)) return false;
    }
    return true;
  } else if constexpr (requires { state.empty(); }) {
    return state.empty();
  } else if constexpr (requires { state.has_value(); }) {
    return !state.has_value();
  } else if constexpr (std::equality_comparable<T>) {
    return state == T{};
  } else {
    static_assert(std::has_unique_object_representations_v<T>, "give the state a comparison");
    const T fresh{};
    return std::memcmp(&state, &fresh, sizeof(T)) == 0;
  }
}

template <typename... T>
bool AreDefault(const T&... state) {
  return (IsDefault(state) && ...);
}

// Forgets what the last visit to setup left behind.
void ResetVisitState();
// Forgets everything, as at power-on.
void ResetAllState();

}  // namespace orvo
